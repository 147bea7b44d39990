#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text_format.h"
#include "platform/os/directory_reader.h"
#include "platform/os/dos_names.h"
#include "tests/support/session.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// Every entry of a search, in the order it gives them.
std::vector<DirectoryEntry> found_by(DirectoryReader& reader, std::string_view file_spec) {
  std::vector<DirectoryEntry> found;
  const std::unique_ptr<DirectorySearch> search = reader.search(file_spec);
  while (std::optional<DirectoryEntry> entry = search->next()) found.push_back(std::move(*entry));
  return found;
}

std::vector<std::string> names_of(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
  return names;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// A directory of long names, dotted names, a hidden name, subdirectories
// and read-only entries, made current by the temporary directory.
class DirectoryReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    test::write_file("readme.txt", "hello");
    test::write_file("Makefile", "all:\n");
    test::write_file("AUTOEXEC.BAT", "@ECHO OFF\r\n");
    test::write_file("long file name.text", "");
    test::write_file("longfilename.text", "1234567");
    test::write_file("archive.tar.gz", "");
    test::write_file("a+b.c", "");
    test::write_file("ABC.X", "");
    test::write_file("AXC", "");
    test::write_file("AC.TXT", "");
    test::write_file(".profile", "");
    test::write_file("locked.dat", "kept");
    fs::permissions("locked.dat", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory("sub");
    fs::create_directory("Sub Dir");
    test::write_file("Sub Dir/inner.txt", "inner");
    fs::create_directory("ro_dir");
    fs::permissions("ro_dir", fs::perms::owner_read | fs::perms::owner_exec);
  }
  void TearDown() override { fs::permissions("ro_dir", fs::perms::owner_all); }

  test::TempDir dir;
  PosixDirectoryReader reader;
};

TEST_F(DirectoryReaderTest, ListsDosNamesAttributesAndSizes) {
  const std::vector<DirectoryEntry> entries = found_by(reader, "*.*");
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, ".");
  EXPECT_EQ(entries[1].name, "..");

  std::map<std::string, DirectoryEntry> by_name;
  for (const DirectoryEntry& entry : entries) by_name[entry.name] = entry;
  struct Row {
    const char* name;
    std::uint8_t attribute;
    std::uint64_t size;
  };
  const Row rows[] = {
      {".", 0x10, 0},
      {"..", 0x10, 0},
      {"README.TXT", 0x00, 5},
      {"MAKEFILE", 0x00, 5},
      {"AUTOEXEC.BAT", 0x00, 11},
      {"LONGFI~1.TEX", 0x00, 0},
      {"LONGFI~2.TEX", 0x00, 7},
      {"ARCHIV~1.GZ", 0x00, 0},
      {"A_B~1.C", 0x00, 0},
      {"ABC.X", 0x00, 0},
      {"AXC", 0x00, 0},
      {"AC.TXT", 0x00, 0},
      {"LOCKED.DAT", 0x01, 4},
      {"SUB", 0x10, 0},
      {"SUBDIR~1", 0x10, 0},
      {"RO_DIR", 0x11, 0},
  };
  EXPECT_EQ(by_name.size(), std::size(rows)) << "hidden or unexpected entries were listed";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(by_name.count(row.name));
    EXPECT_EQ(by_name[row.name].attribute, row.attribute);
    EXPECT_EQ(by_name[row.name].size, row.size);
  }
}

TEST_F(DirectoryReaderTest, MatchesSpecificationsAsDosDoes) {
  struct Row {
    std::string file_spec;
    std::vector<std::string> names;
  };
  const Row rows[] = {
      {"*.BAT", {"AUTOEXEC.BAT"}},
      {"*.bat", {"AUTOEXEC.BAT"}},
      {"*.", {".", "..", "AXC", "MAKEFILE", "RO_DIR", "SUB", "SUBDIR~1"}},
      {"A?C.*", {"ABC.X", "AXC"}},
      {"LONG*.T*", {"LONGFI~1.TEX", "LONGFI~2.TEX"}},
      {"*.TXTX", {"AC.TXT", "README.TXT"}},
      {"readme.txt", {"README.TXT"}},
      {"SUB", {"SUB"}},
      {"*.Z", {}},
      {"SUBDIR~1\\*.*", {".", "..", "INNER.TXT"}},
      {"C:SUBDIR~1\\*.TXT", {"INNER.TXT"}},
      {"Sub Dir/*.*", {".", "..", "INNER.TXT"}},
      {"MISSING\\*.*", {}},
      {"README.TXT\\*.*", {}},
      {"SUB\\", {}},
      {dir.path().string() + "/*.BAT", {"AUTOEXEC.BAT"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file_spec);
    EXPECT_EQ(sorted(names_of(found_by(reader, row.file_spec))), row.names);
  }
}

TEST_F(DirectoryReaderTest, GivesTheLocalTimeOfTheLastChange) {
  std::tm local{};
  local.tm_year = 1992 - 1900;
  local.tm_mon = 0;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 6;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, "readme.txt", times, 0), 0);

  const std::vector<DirectoryEntry> found = found_by(reader, "README.TXT");
  ASSERT_EQ(found.size(), 1u);
  const DateTime& modified = found[0].modified;
  EXPECT_EQ(modified.year, 1992);
  EXPECT_EQ(modified.month, 1);
  EXPECT_EQ(modified.day, 5);
  EXPECT_EQ(modified.hour, 9);
  EXPECT_EQ(modified.minute, 5);
  EXPECT_EQ(modified.second, 6);
}

TEST_F(DirectoryReaderTest, KnowsTheDiskOfAnExistingDirectoryOnly) {
  const std::optional<DiskSpace> space = reader.disk_space("SUBDIR~1");
  ASSERT_TRUE(space);
  EXPECT_GT(space->total_bytes, 0u);
  EXPECT_LE(space->free_bytes, space->total_bytes);
  EXPECT_FALSE(reader.disk_space("MISSING"));
  EXPECT_FALSE(reader.volume_label("MISSING\\*.*"));
  if (const std::optional<std::string> label = reader.volume_label("*.*")) {
    EXPECT_LE(label->size(), 12u);
    EXPECT_EQ(*label, upper_case(*label));
  }
}

TEST(DirectoryReader, TheRootDirectoryHasNoDotEntriesWhateverItsDrive) {
  PosixDirectoryReader reader;
  const std::vector<std::string> names = names_of(found_by(reader, "/*.*"));
  EXPECT_FALSE(names.empty());
  EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_LE(name.size(), 12u);
    EXPECT_EQ(name, upper_case(name));
  }
  EXPECT_EQ(names_of(found_by(reader, "C:\\*.*")), names);
}

TEST(DosNames, ShortNamesAreUniqueInTheirDirectory) {
  struct Row {
    std::vector<std::string> long_names;
    std::vector<std::string> short_names;
  };
  // Ten names with one basis: the tenth tail leaves room for five characters.
  std::vector<std::string> many;
  std::vector<std::string> many_short;
  for (char k = 'a'; k <= 'j'; ++k) many.push_back(std::string("verylongname-") + k + ".txt");
  for (int k = 1; k <= 9; ++k) many_short.push_back("VERYLO~" + std::to_string(k) + ".TXT");
  many_short.push_back("VERYL~10.TXT");
  const Row rows[] = {
      {{"readme.txt", "README.TXT"}, {"README~1.TXT", "README.TXT"}},
      {{"readme file.txt", "README~1.TXT"}, {"README~2.TXT", "README~1.TXT"}},
      {{"na\xC3\xAFve.txt"}, {"NA_VE~1.TXT"}},
      {{"notes."}, {"NOTES~1"}},
      {{"index.html"}, {"INDEX~1.HTM"}},
      {{"v1.2.3"}, {"V12~1.3"}},
      {many, many_short},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.long_names.front());
    EXPECT_EQ(dos::short_names(row.long_names), row.short_names);
  }
}

TEST(DosNames, VolumeLabelsTakeTheFormOfTheSearch) {
  const std::pair<const char*, const char*> rows[] = {
      {"data", "DATA"}, {"backup_2024", "BACKUP_2.024"}, {"a much longer label", "A MUCH L.ONG"}};
  for (const auto& [label, found] : rows) {
    SCOPED_TRACE(label);
    EXPECT_EQ(dos::label_as_found(label), found);
  }
}

}  // namespace
}  // namespace zk
