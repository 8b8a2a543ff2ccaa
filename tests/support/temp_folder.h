/*
 * Builds a folder path from the running test's names and the process id, clears leftovers there,
 * and deletes the folder with the object.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace tipper::testing_support {

/// A folder of its own for the running test, empty at the start and removed
/// afterwards.
class TempFolder {
 public:
  TempFolder() {
    // Null while no test runs, so construct this in a fixture or test body.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("tipper-") + test->test_suite_name() + "-" + test->name() + "-" +
                       std::to_string(::getpid());
    // Parameterized names contain slashes, which would nest folders: "Maps/DriveTest" becomes
    // "Maps_DriveTest".
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // With an error_code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tipper::testing_support
