/*
 * Exercises the file helpers against a real temporary folder: whole-file writes and reads,
 * copying, deleting, listing, sizes and write times. Failures are reported through false, an empty
 * optional or an empty list. Many checks therefore look at the disk after a failed call, to show
 * that earlier content is intact and nothing extra was left behind.
 */
#include "platform/files.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace tipper {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class FilesTest : public testing::Test {
 protected:
  FilesTest() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run in parallel out of each other's folders.
    folder_ = fs::temp_directory_path() / fmt::format("tipper-files-{}-{}", getpid(), test->name());
    // Process ids are reused, so an earlier run may have left a folder of this name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~FilesTest() override {
    std::error_code error;
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole run.
    fs::remove_all(folder_, error);
  }

  fs::path folder_;
};

TEST_F(FilesTest, WholeFilesAreReplacedNeverPatched) {
  const fs::path file = folder_ / "save.bin";
  // The `s` suffix keeps the zero byte and what follows it; a plain C string would end after "a".
  std::string bytes = "a\0b\xff\n"s;
  bytes.resize(10000, 'z');
  ASSERT_TRUE(WriteWholeFile(file, bytes));
  EXPECT_EQ(ReadWholeFile(file), bytes);
  EXPECT_EQ(FileSize(file), bytes.size());

  ASSERT_TRUE(WriteWholeFile(file, "new"));
  EXPECT_EQ(ReadWholeFile(file), "new") << "no tail of the longer file";
  EXPECT_TRUE(WriteWholeFile(file, ""));
  EXPECT_EQ(ReadWholeFile(file), "");
  EXPECT_EQ(ListFiles(folder_), std::vector<fs::path>{file}) << "no temporary file is left";

  // A failed write leaves what was there, and no temporary file.
  const fs::path busy = folder_ / "busy";
  // A folder with something in it cannot be replaced by a file, which forces the write to fail at
  // its destination.
  ASSERT_TRUE(MakeFolders(busy / "inside"));
  EXPECT_FALSE(WriteWholeFile(busy, "bytes"));
  EXPECT_TRUE(PathExists(busy / "inside"));
  EXPECT_FALSE(WriteWholeFile(folder_ / "missing" / "save.bin", "bytes"));
  EXPECT_FALSE(PathExists(folder_ / "missing"));
  // `busy` is not in the list because folders are left out.
  EXPECT_EQ(ListFiles(folder_), std::vector<fs::path>{file});

  // An absent file gives no value, whereas the empty file above gave an empty string; callers can
  // tell the two apart.
  EXPECT_EQ(ReadWholeFile(folder_ / "absent"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(busy), std::nullopt);
}

TEST_F(FilesTest, CopyAndDelete) {
  const fs::path from = folder_ / "from";
  const fs::path to = folder_ / "to";
  ASSERT_TRUE(WriteWholeFile(from, "first"));
  // Longer than the source, so a copy that did not shorten the target would leave a tail.
  ASSERT_TRUE(WriteWholeFile(to, "old and longer"));
  EXPECT_TRUE(CopyWholeFile(from, to));
  EXPECT_EQ(ReadWholeFile(to), "first");
  EXPECT_EQ(ReadWholeFile(from), "first");

  EXPECT_FALSE(CopyWholeFile(folder_ / "absent", to));
  EXPECT_FALSE(CopyWholeFile(folder_, to)) << "a folder is not copied";
  EXPECT_EQ(ReadWholeFile(to), "first");
  EXPECT_EQ(ListFiles(folder_), (std::vector<fs::path>{from, to}));

  EXPECT_TRUE(DeleteFile(to));
  EXPECT_FALSE(PathExists(to));
  // Success means that the file is gone afterwards, not that this call removed it.
  EXPECT_TRUE(DeleteFile(to)) << "nothing left to delete";
  ASSERT_TRUE(MakeFolders(folder_ / "kept"));
  EXPECT_FALSE(DeleteFile(folder_ / "kept"));
  EXPECT_TRUE(PathExists(folder_ / "kept"));
}

TEST_F(FilesTest, FoldersListTheirFilesByName) {
  EXPECT_TRUE(MakeFolders(folder_ / "a" / "b" / "c"));
  EXPECT_TRUE(MakeFolders(folder_ / "a" / "b" / "c")) << "an existing folder is fine";
  // Created out of order, so the sorted result cannot come from creation order. The folder "a"
  // must not be listed either.
  for (const char* name : {"b.png", "a.png", "c.txt"}) {
    ASSERT_TRUE(WriteWholeFile(folder_ / name, name));
  }
  EXPECT_EQ(ListFiles(folder_),
            (std::vector<fs::path>{folder_ / "a.png", folder_ / "b.png", folder_ / "c.txt"}));
  EXPECT_FALSE(MakeFolders(folder_ / "a.png" / "under a file"));
  EXPECT_TRUE(ListFiles(folder_ / "missing").empty());
  // Listing a plain file gives an empty list, just as a missing folder does.
  EXPECT_TRUE(ListFiles(folder_ / "a.png").empty());
}

TEST_F(FilesTest, SizesAndWriteTimes) {
  using namespace std::chrono;
  const fs::path file = folder_ / "clip.mp4";
  ASSERT_TRUE(WriteWholeFile(file, "12345"));
  EXPECT_EQ(FileSize(file), 5u);
  EXPECT_EQ(FileSize(folder_), std::nullopt);
  EXPECT_EQ(FileSize(folder_ / "absent"), std::nullopt);

  const sys_seconds written = sys_days{year{2026} / December / 31} + hours{23} + minutes{55};
  // File times use a clock whose epoch may differ from the system clock's, so the value is
  // converted before it is stored.
  fs::last_write_time(file, file_clock::from_sys(written));
  EXPECT_EQ(LastWriteTime(file), written);
  EXPECT_EQ(LastWriteTime(folder_ / "absent"), std::nullopt);
}

}  // namespace
}  // namespace tipper
