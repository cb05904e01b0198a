#!/usr/bin/env bash
# Fails when an include goes against the layers:
#  - code in lark/, game/ or tools/ includes SDL, POSIX or other system headers (platform/
#    alone does), and platform's backend-free folders include none either;
#  - SDL's headers are included outside platform/sdl/;
#  - lark/ includes game/, platform/ includes lark/ or game/;
#  - a folder includes a higher folder of its own tree (the orders below, bottom first);
#  - a backend-free platform folder includes an SDL, POSIX or headless backend.
# Folders named in an order that do not exist yet are skipped.
root=${1:-.}
failed=0

report() { # title, hits
  if [[ -n "$2" ]]; then
    echo "$1:"
    echo "$2"
    failed=1
  fi
}

# Include lines in the files of folder $1 that name any of the folders after it.
includes_of() { # folder, folders...
  local folder=$1
  shift
  local names=$(printf '%s|' "$@")
  names=${names%|}
  [[ -z "$names" || ! -d "$root/$folder" ]] && return
  grep -rnE "#[[:space:]]*include[[:space:]]*[<\"]($names)/" "$root/$folder" \
    --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.inl' 2>/dev/null
}

# Each folder of an order may include only itself and the folders before it.
check_order() { # folders, bottom first
  local order=("$@") hits=""
  for ((i = 0; i < ${#order[@]}; ++i)); do
    local found
    found=$(includes_of "${order[i]}" "${order[@]:i+1}")
    [[ -n "$found" ]] && hits+="$found"$'\n'
  done
  report "includes of a higher folder" "${hits%$'\n'}"
}

system='#[[:space:]]*include[[:space:]]*[<"](SDL|unistd\.h|dirent\.h|fcntl\.h|pthread\.h|dlfcn\.h|signal\.h|poll\.h|netdb\.h|execinfo\.h|spawn\.h|sys/|arpa/|netinet/|X11/|windows\.h|fontconfig/)'
backend_free=(platform/crypto platform/display platform/text platform/d3d platform/audio
  platform/music)
sdl_backends=(platform/sdl)
other_backends=(platform/posix platform/null)

hits=$(grep -rnE "$system" "$root/lark" "$root/game" "$root/tools" 2>/dev/null)
report "system headers outside platform/" "$hits"
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"]SDL' "$root/platform" 2>/dev/null |
  grep -v "^$root/platform/sdl/")
report "SDL headers outside platform/sdl/" "$hits"
hits=$(for d in "${backend_free[@]}"; do [[ -d "$root/$d" ]] && grep -rnE "$system" "$root/$d"; done)
report "system headers in a backend-free platform folder" "$hits"

hits=$(includes_of lark game)
report "lark/ includes game/" "$hits"
hits=$(includes_of platform lark game)
report "platform/ includes lark/ or game/" "$hits"

check_order lark/base lark/swtri lark/graphics lark/fonts lark/imagelib lark/sound \
  lark/resources lark/widgets lark/app
check_order game/base game/data game/vizare game/screens game/app
check_order "${backend_free[@]}"
hits=$(for d in "${backend_free[@]}"; do includes_of "$d" "${sdl_backends[@]}" "${other_backends[@]}"; done)
report "a backend-free platform folder includes a backend" "$hits"

if ((failed)); then
  exit 1
fi
echo "layering ok"
