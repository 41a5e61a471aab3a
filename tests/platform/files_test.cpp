/*
 * Checks how files are tested for existence, classified, read, stored and removed by path, and how
 * UTF-16 text becomes a path. Most tests fill a TempFolder of their own, call the function, and
 * then look at the folder's content as well as the returned value. Refused calls matter as much as
 * successful ones: they must report failure and leave folders and unrelated files alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;
using Names = std::vector<std::string>;

TEST(FileExists, OnlyForRegularFiles) {
  TempFolder dir;
  dir.Write("a.txt", "x");
  fs::create_directory(dir.Path() / "sub");
  EXPECT_TRUE(platform::FileExists(dir.Text("a.txt")));
  EXPECT_FALSE(platform::FileExists(dir.Text("sub")));
  EXPECT_FALSE(platform::FileExists(dir.Text("missing.txt")));
  EXPECT_FALSE(platform::FileExists(dir.Text("a.txt/inner")));
  EXPECT_FALSE(platform::FileExists(u""));
}

// K482_NULL_DEVICE is the system's null device ("NUL" on Windows, "/dev/null").
TEST(KindOfPath, SaysWhatAPathNames) {
  TempFolder dir;
  dir.Write("a.txt", "x");
  fs::create_directory(dir.Path() / "sub");
  EXPECT_EQ(platform::KindOfPath(dir.File("a.txt")), platform::PathKind::File);
  EXPECT_EQ(platform::KindOfPath(dir.File("sub")), platform::PathKind::Folder);
  EXPECT_EQ(platform::KindOfPath(dir.Path()), platform::PathKind::Folder);
  EXPECT_EQ(platform::KindOfPath(dir.File("missing.txt")), platform::PathKind::Missing);
  EXPECT_EQ(platform::KindOfPath(dir.File("missing/a.txt")), platform::PathKind::Missing);
  EXPECT_EQ(platform::KindOfPath(fs::path()), platform::PathKind::Missing);
  EXPECT_EQ(platform::KindOfPath(K482_NULL_DEVICE), platform::PathKind::Device);
}

TEST(RemoveFile, DeletesFilesButNeverFolders) {
  TempFolder dir;
  dir.Write("a.txt", "x");
  fs::create_directory(dir.Path() / "empty");
  EXPECT_TRUE(platform::RemoveFile(dir.Text("a.txt")));
  EXPECT_FALSE(fs::exists(dir.Path() / "a.txt"));
  // The file is already gone, so this second call shows that success means a file was really
  // deleted.
  EXPECT_FALSE(platform::RemoveFile(dir.Text("a.txt")));
  // An empty folder is the hard case, because a general call such as std::filesystem::remove would
  // delete it.
  EXPECT_FALSE(platform::RemoveFile(dir.Text("empty")));
  EXPECT_TRUE(fs::is_directory(dir.Path() / "empty"));
  EXPECT_FALSE(platform::RemoveFile(u""));
}

TEST(ReadWholeFile, ReadsEveryByte) {
  TempFolder dir;
  // The length is given because the NUL among these ten bytes would otherwise end the string. CR
  // LF and 0x1A would show a read in Windows text mode, which changes or stops at them.
  std::string bytes("\xEF\xBB\xBFhq\r\n\0\x1A\xFF", 10);
  for (int i = 0; i < 20000; ++i) bytes += "0123456789";  // beyond one read chunk
  dir.Write("in.txt", bytes);
  dir.Write("empty.txt", "");
  std::string read = "stale";
  EXPECT_TRUE(platform::ReadWholeFile(dir.Text("in.txt"), read));
  EXPECT_EQ(read, bytes);
  // The buffer still holds the 200,010 bytes of the first file, so reading an empty file has to
  // clear it.
  EXPECT_TRUE(platform::ReadWholeFile(dir.Text("empty.txt"), read));
  EXPECT_EQ(read, "");
}

TEST(ReadWholeFile, FailsEmptyForMissingFilesAndFolders) {
  TempFolder dir;
  // The empty relative name gives the folder itself. A failed read must also discard what the
  // caller's string held before.
  for (const std::u16string& path : {dir.Text("missing.txt"), dir.Text(""), std::u16string()}) {
    std::string read = "stale";
    EXPECT_FALSE(platform::ReadWholeFile(path, read));
    EXPECT_EQ(read, "");
  }
}

TEST(WriteFileAtomic, CreatesAndReplacesLeavingNoTemporaryFile) {
  TempFolder dir;
  EXPECT_TRUE(platform::WriteFileAtomic(dir.Text("JWC_TEMP.TXT"), "old content, longer\r\n"));
  EXPECT_EQ(dir.Read("JWC_TEMP.TXT"), "old content, longer\r\n");
  // Five bytes replace 21, so a tail left over from the longer content would show; the NUL has to
  // be stored too.
  EXPECT_TRUE(platform::WriteFileAtomic(dir.Text("JWC_TEMP.TXT"), std::string("hq\r\n\0", 5)));
  EXPECT_EQ(dir.Read("JWC_TEMP.TXT"), std::string("hq\r\n\0", 5));
  EXPECT_TRUE(platform::WriteFileAtomic(dir.Text("k479.dat"), ""));
  EXPECT_TRUE(fs::is_regular_file(dir.Path() / "k479.dat"));
  EXPECT_EQ(dir.Names(), (Names{"JWC_TEMP.TXT", "k479.dat"}));
}

TEST(WriteFileAtomic, JapaneseFileName) {
  TempFolder dir;
  std::u16string path = dir.Text("寸法.txt");
  EXPECT_TRUE(platform::WriteFileAtomic(path, "x"));
  EXPECT_TRUE(platform::FileExists(path));
  std::string read;
  EXPECT_TRUE(platform::ReadWholeFile(path, read));
  EXPECT_EQ(read, "x");
  EXPECT_TRUE(platform::RemoveFile(path));
  EXPECT_EQ(dir.Names(), Names{});
}

// Every failure leaves the folder as it was, minus a target that was a file:
// no temporary file, no partial target, and a folder in the target's place kept.
TEST(WriteFileAtomic, FailuresLeaveNothingBehind) {
  TempFolder dir;
  dir.Write("plain", "keep");
  fs::create_directories(dir.Path() / "folder" / "inner");
  dir.Write("folder/inner/f.txt", "keep");
  const std::u16string targets[] = {
      dir.Text("missing/out.txt"),  // folder does not exist
      dir.Text("folder"),           // target is a folder
      dir.Text("plain/out.txt"),    // parent is a regular file
      dir.Text("folder/"),          // no file name
      u"",
  };
  for (const auto& target : targets) {
    EXPECT_FALSE(platform::WriteFileAtomic(target, "data"))
        << platform::Utf16ToUtf8(target);
  }
  // Names lists one level only, so the file deeper inside is checked by reading it.
  EXPECT_EQ(dir.Names(), (Names{"folder", "plain"}));
  EXPECT_EQ(dir.Read("plain"), "keep");
  EXPECT_EQ(dir.Read("folder/inner/f.txt"), "keep");
}

TEST(ToPath, ConvertsUtf16AndReplacesLoneSurrogates) {
  EXPECT_EQ(platform::ToPath(u"a/寸法.txt"), fs::path(u8"a/寸法.txt"));
  // The literal is split because b is a hex digit and would otherwise join the escape. The high
  // surrogate has no partner and becomes U+FFFD, while the letters around it stay.
  EXPECT_EQ(platform::ToPath(u"a\xD800" u"b"), fs::path(u8"a\uFFFDb"));
}

}  // namespace
