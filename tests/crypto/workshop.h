#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "support/paths.h"

namespace zorvane::test {

// A scratch folder in which a test runs commands over files.
class Workshop : public testing::Test {
 protected:
  bool Shell(const std::string& command) const {
    return std::system(("cd '" + folder_.Path().string() + "' && " + command + " 2>errors").c_str()) == 0;
  }
  void Write(const std::string& name, std::string_view bytes) const {
    ASSERT_TRUE(ReplaceFile(folder_ / name, bytes));
  }
  std::string Read(const std::string& name) const { return ReadWholeFile(folder_ / name).value(); }

  ScratchFolder folder_;
};

// Every byte value occurs, and no two cipher blocks nearby are alike.
inline std::string SampleBytes(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
  return bytes;
}

}  // namespace zorvane::test
