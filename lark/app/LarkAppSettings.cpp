// Settings in the registry under the product's key, and the command line with its options.
#include "lark/app/LarkAppBase.h"
#include "lark/base/Common.h"
#include "platform/Files.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace Lark {

using namespace platform;

namespace {

// The full key and the value name: a value name holding '\' names a subkey as well.
void SplitValueName(const std::string& regKey, const std::string& valueName, std::string* key,
                    std::string* name) {
  *key = "SOFTWARE\\";
  key->append(RemoveTrailingSlash(regKey));
  *name = valueName;
  const size_t slash = valueName.rfind('\\');
  if (slash != std::string::npos) {
    key->append("\\").append(valueName, 0, slash);
    *name = valueName.substr(slash + 1);
  }
}

bool ReadDwordSetting(LarkAppBase& app, const char* name, uint32_t* value) {
  uint8_t bytes[4] = {};
  uint32_t type = REG_NONE, length = 4;
  if (!app.RegistryRead(name, &type, bytes, &length) || type != REG_DWORD || length != 4)
    return false;
  *value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
  return true;
}

void WriteDwordSetting(LarkAppBase& app, const char* name, uint32_t value) {
  const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                            uint8_t(value >> 24)};
  app.RegistryWrite(name, REG_DWORD, bytes, 4);
}

} // namespace

std::string LarkAppBase::GetRegistryKey() const {
  return mRegKey.empty() ? std::string() : "SOFTWARE\\" + RemoveTrailingSlash(mRegKey);
}

Registry* LarkAppBase::GetRegistry() {
  if (mRegistry)
    return mRegistry;
  if (mRegKey.empty())
    return nullptr;
  mOwnRegistry = std::make_unique<FileRegistry>(RegistryFileFor(RemoveTrailingSlash(mRegKey)));
  mRegistry = mOwnRegistry.get();
  return mRegistry;
}

bool LarkAppBase::RegistryWrite(const std::string& valueName, uint32_t type, const void* data,
                                uint32_t length) {
  if (mRegKey.empty())
    return false;
  if (mPlayingDemo) {
    // The recorded outcome; once closed or past the recording, writes succeed untouched.
    if (!DemoTakeRecord(DEMO_REGISTRY_WRITE))
      return true;
    return DemoFieldsPresent(1) && mDemo.mBuffer.ReadNumBits(1, false) != 0;
  }
  Registry* registry = GetRegistry();
  std::string key, name;
  SplitValueName(mRegKey, valueName, &key, &name);
  // A store that cannot keep the value says so (the system's call went unchecked).
  const bool written = registry && registry->Write(key, name, type, data, length);
  if (DemoBeginRecord(false, DEMO_REGISTRY_WRITE))
    mDemo.mBuffer.WriteNumBits(written ? 1 : 0, 1);
  return written;
}

bool LarkAppBase::RegistryWriteString(const std::string& valueName, const std::string& value) {
  return RegistryWrite(valueName, REG_SZ, value.c_str(), uint32_t(value.size() + 1));
}

bool LarkAppBase::RegistryRead(const std::string& valueName, uint32_t* type, void* data,
                               uint32_t* length) {
  if (mRegKey.empty())
    return false;
  if (mPlayingDemo) {
    if (!DemoTakeRecord(DEMO_REGISTRY_READ) || !DemoFieldsPresent(1) ||
        mDemo.mBuffer.ReadNumBits(1, false) == 0 || !DemoFieldsPresent(64))
      return false;
    Buffer& in = mDemo.mBuffer;
    const uint32_t recordedType = uint32_t(in.ReadLong());
    const int recordedLength = in.ReadLong();
    // A length the stream does not hold is damage, not a value to cut short.
    if (recordedLength < 0 ||
        !DemoFieldsPresent(int(std::min<int64_t>(int64_t(recordedLength) * 8, INT32_MAX))))
      return false;
    const int present = recordedLength;
    std::vector<uint8_t> bytes(size_t(present) + 1);
    in.ReadBytes(bytes.data(), present);
    // At most the caller's buffer is filled.
    const uint32_t room = data && length ? *length : 0;
    const uint32_t copied = std::min(room, uint32_t(present));
    if (copied > 0)
      std::copy(bytes.begin(), bytes.begin() + copied, static_cast<uint8_t*>(data));
    if (type)
      *type = recordedType;
    if (length)
      *length = data ? copied : uint32_t(present);
    return true;
  }
  Registry* registry = GetRegistry();
  std::string key, name;
  SplitValueName(mRegKey, valueName, &key, &name);
  const bool read = registry && registry->Read(key, name, type, data, length) == RegStatus::Ok;
  if (DemoBeginRecord(false, DEMO_REGISTRY_READ)) {
    Buffer& out = mDemo.mBuffer;
    out.WriteNumBits(read ? 1 : 0, 1);
    if (read) {
      uint32_t size = length ? *length : 0;
      const uint8_t* bytes = static_cast<const uint8_t*>(data);
      // A size query (no buffer) records the value as well, so its replay reports the size.
      std::vector<uint8_t> value;
      if (!data) {
        value.resize(size);
        uint32_t got = size;
        if (size > 0 && registry->Read(key, name, nullptr, value.data(), &got) == RegStatus::Ok)
          value.resize(got);
        size = uint32_t(value.size());
        bytes = value.data();
      }
      out.WriteLong(type ? int(*type) : 0);
      out.WriteLong(int(size));
      if (size > 0)
        out.WriteBytes(bytes, int(size));
    }
  }
  return read;
}

void LarkAppBase::RegistryErase(const std::string& valueName) {
  if (mRegKey.empty())
    return;
  if (Registry* registry = GetRegistry()) {
    std::string key, name;
    SplitValueName(mRegKey, valueName, &key, &name);
    registry->Erase(key, name);
  }
}

void LarkAppBase::LoadSettings() {
  mSettingsLoaded = true;
  mRegKey = GetString("RegistryKey", mRegKey);
  if (mRegKey.empty())
    return;
  uint32_t value = 0;
  // Volumes outside 0..100 percent (a damaged or hand-edited store) are clamped.
  if (ReadDwordSetting(*this, "MusicVolume", &value))
    mMusicVolume = std::clamp(int32_t(value), 0, 100) * 0.01;
  if (ReadDwordSetting(*this, "SfxVolume", &value))
    mSfxVolume = std::clamp(int32_t(value), 0, 100) * 0.01;
  // Only 0 and 1 are ever saved; any other number would leave a mute that no unmute ends.
  if (ReadDwordSetting(*this, "Muted", &value))
    mMuteCount = value != 0 ? 1 : 0;
  if (ReadDwordSetting(*this, "ScreenMode", &value))
    mWindowedRequested = value == 0;
  if (ReadDwordSetting(*this, "PreferredX", &value))
    mPreferredX = int32_t(value);
  if (ReadDwordSetting(*this, "PreferredY", &value))
    mPreferredY = int32_t(value);
  if (ReadDwordSetting(*this, "CustomCursors", &value)) {
    mCustomCursorsEnabled = value != 0;
    EnforceCursor();
  }
  if (ReadDwordSetting(*this, "WaitForVSync", &value))
    mWaitForVSync = value != 0;
  ReadDwordSetting(*this, "InProgress", &value);
  if (!mScreenSaverMode)
    WriteDwordSetting(*this, "InProgress", 1);
}

void LarkAppBase::SaveSettings() {
  WriteDwordSetting(*this, "MusicVolume", uint32_t(int(mMusicVolume * 100)));
  WriteDwordSetting(*this, "SfxVolume", uint32_t(int(mSfxVolume * 100)));
  WriteDwordSetting(*this, "Muted", mMuteCount - mAutoMuteCount > 0 ? 1 : 0);
  WriteDwordSetting(*this, "ScreenMode", mWindowedRequested ? 0 : 1);
  WriteDwordSetting(*this, "PreferredX", uint32_t(mPreferredX));
  WriteDwordSetting(*this, "PreferredY", uint32_t(mPreferredY));
  WriteDwordSetting(*this, "CustomCursors", mCustomCursorsEnabled ? 1 : 0);
  WriteDwordSetting(*this, "InProgress", 0);
  WriteDwordSetting(*this, "WaitForVSync", mWaitForVSync ? 1 : 0);
}

void LarkAppBase::SetCommandLine(int argc, const char* const* argv) {
  mCommandLine.clear();
  for (int i = 0; i < argc; ++i) {
    std::string arg = argv[i] ? argv[i] : "";
    if (i > 0)
      mCommandLine += ' ';
    // The program's own path is always quoted, as the system quotes it.
    const bool quote =
        i == 0 || arg.find(' ') != std::string::npos || arg.find('\t') != std::string::npos;
    if (quote)
      mCommandLine += '"';
    mCommandLine += arg;
    if (quote)
      mCommandLine += '"';
  }
}

void LarkAppBase::ParseCommandLine() {
  const std::string& text = mCommandLine;
  size_t start = 0;
  if (!text.empty() && text[0] == '"') {
    const size_t close = text.find('"', 1);
    if (close == std::string::npos) {
      mCommandLineParsed = true;
      return;
    }
    start = close + 1;
  }
  const size_t blank = text.find(' ', start);
  if (blank != std::string::npos)
    ParseCommandLineText(text.substr(blank + 1));
  mCommandLineParsed = true;
}

void LarkAppBase::ParseCommandLineText(const std::string& text) {
  std::string name, value;
  bool inQuotes = false, inValue = false;
  // An option with nothing in it (a blank after a closing quote, two blanks in a row) is
  // skipped rather than refused.
  auto endOption = [&]() {
    if (!name.empty() || inValue)
      HandleOption(name, value);
    name.clear();
    value.clear();
    inValue = false;
  };
  for (char c : text) {
    if (c == '"') {
      inQuotes = !inQuotes;
      if (!inQuotes)
        endOption();
    } else if (c == ' ' && !inQuotes) {
      endOption();
    } else if (c == '=') {
      inValue = true;
    } else {
      (inValue ? value : name) += c;
    }
  }
  endOption();
}

int LarkAppBase::FindDemoNumbers(int keep) {
  int highest = 0, lowest = 0, count = 0;
  auto entries = ListFolder("", mDemoPrefix + "*.dmo");
  if (entries) {
    for (const FolderEntry& entry : *entries) {
      const std::string digits =
          entry.name.substr(mDemoPrefix.size(), entry.name.size() - mDemoPrefix.size() - 4);
      int number = 0;
      if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit) ||
          !StringToInt(digits, &number) || number <= 0)
        continue;
      ++count;
      highest = std::max(highest, number);
      lowest = lowest == 0 ? number : std::min(lowest, number);
    }
  }
  if (keep > 0 && count >= keep && lowest > 0)
    DeleteFile(FormatString("%s%d.dmo", mDemoPrefix.c_str(), lowest));
  return highest;
}

void LarkAppBase::RefuseOption(const std::string& text) {
  // Said on stderr too, for a start from a terminal or a script, and not a success.
  std::fprintf(stderr, "%s\n", text.c_str());
  FatalMessage(text);
  DoExit(2);
}

void LarkAppBase::HandleOption(const std::string& name, const std::string& value) {
  const bool switchOnly =
      name == "-play" || name == "-record" || name == "-crash" || name == "-screensaver";
  if (switchOnly && !value.empty())
    RefuseOption("Command Line Param " + name + " takes no value: " + name + "=" + value);
  // A count, when given, is a whole number; one that is not positive (or none) stands for
  // the fallback.
  auto count = [&](int fallback) {
    int number = 0;
    if (!value.empty()) {
      // Digits only, and within the int range: a larger number is refused, not wrapped.
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (error != std::errc() || end != value.data() + value.size())
        RefuseOption("Command Line Param " + name + " needs a whole number: " + name + "=" + value);
    }
    return number <= 0 ? fallback : number;
  };
  if (name == "-play") {
    mPlayingDemo = true;
    mRecordingDemo = false;
  } else if (name == "-record") {
    mRecordingDemo = true;
    mPlayingDemo = false;
  } else if (name == "-recnum") {
    const int keep = count(5);
    const int highest = FindDemoNumbers(keep);
    mDemoFileName = FormatString("%s%d.dmo", mDemoPrefix.c_str(), highest + 1);
    mRecordingDemo = true;
    mPlayingDemo = false;
  } else if (name == "-playnum") {
    // 1 is the newest numbered demo, 2 the one before it, and so on.
    const int back = count(1) - 1;
    const int highest = FindDemoNumbers(0);
    if (highest - back < 1)
      RefuseOption("Command Line Param " + name + ": there is no demo " + std::to_string(back + 1) +
                   (highest > 0
                        ? " back; the newest is " + mDemoPrefix + std::to_string(highest) + ".dmo"
                        : " back; there is no numbered demo"));
    mDemoFileName = FormatString("%s%d.dmo", mDemoPrefix.c_str(), highest - back);
    mPlayingDemo = true;
    mRecordingDemo = false;
  } else if (name == "-demofile") {
    if (value.empty())
      RefuseOption("Command Line Param -demofile needs a file name: -demofile=name.dmo");
    mDemoFileName = value;
  } else if (name == "-crash") {
    // An access violation that no handler catches, for the crash catcher to report.
    std::raise(SIGSEGV);
  } else if (name == "-screensaver") {
    mScreenSaverMode = true;
  } else {
    RefuseOption(std::string("Invalid Command Line Param: ").append(name));
  }
}

} // namespace Lark
