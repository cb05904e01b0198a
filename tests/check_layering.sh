#!/usr/bin/env bash
# Fails when code in lark/ or game/ includes SDL, POSIX or other system headers:
# those belong to platform/ alone.
root=${1:-.}
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL|unistd\.h|dirent\.h|fcntl\.h|pthread\.h|dlfcn\.h|signal\.h|poll\.h|netdb\.h|execinfo\.h|sys/|arpa/|netinet/|X11/|windows\.h)'
hits=$(grep -rnE "$pattern" "$root/lark" "$root/game" 2>/dev/null)
if [[ -n "$hits" ]]; then
  echo "system headers outside platform/:"
  echo "$hits"
  exit 1
fi
echo "layering ok"
