/*
 * Builds real files in temporary directories, searches them with DOS file specs and compares the
 * 8.3 names, attributes, sizes and times that come back. found_by drains one search into a vector,
 * names_of and sorted reduce it to comparable names, and short_names_in pairs POSIX names with 8.3
 * names. Paths are relative, so a test needs its temporary directory in place before it writes a
 * file or starts a search. Most tests go through PosixDirectoryReader; the ranking of generated
 * names and the form of volume labels are also checked directly.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text_format.h"
#include "platform/os/directory_reader.h"
#include "platform/os/dos_names.h"
#include "platform/os/short_name_ranks.h"
#include "tests/support/session.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// Every entry of a search, in the order it gives them.
std::vector<DirectoryEntry> found_by(DirectoryReader& reader, std::string_view file_spec) {
  std::vector<DirectoryEntry> found;
  // The search is a cursor that must stay alive until next() gives an empty optional, which is
  // what ends the loop below.
  const std::unique_ptr<DirectorySearch> search = reader.search(file_spec);
  while (std::optional<DirectoryEntry> entry = search->next()) found.push_back(std::move(*entry));
  return found;
}

std::vector<std::string> names_of(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// Takes its own copy, so the caller's order is kept. The order is by byte: "." and ".." come
// before letters and "SUB" before "SUBDIR~1", and expected lists must be written that way.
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
    // This name and the next both shorten to LONGFI plus a number. Their sizes, 0 and 7 bytes,
    // show which of them got which number.
    test::write_file("long file name.text", "");
    test::write_file("longfilename.text", "1234567");
    test::write_file("archive.tar.gz", "");
    test::write_file("a+b.c", "");
    test::write_file("ABC.X", "");
    test::write_file("AXC", "");
    test::write_file("AC.TXT", "");
    test::write_file(".profile", "");
    test::write_file("locked.dat", "kept");
    // Without a write permission the file is to be listed with attribute 0x01. The same is done to
    // ro_dir below, which must combine it with the directory bit.
    fs::permissions("locked.dat", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory("sub");
    fs::create_directory("Sub Dir");
    test::write_file("Sub Dir/inner.txt", "inner");
    fs::create_directory("ro_dir");
    fs::permissions("ro_dir", fs::perms::owner_read | fs::perms::owner_exec);
  }
  // Runs before the fixture's members are destroyed, so ro_dir is writable again by the time the
  // temporary directory goes.
  void TearDown() override { fs::permissions("ro_dir", fs::perms::owner_all); }

  // Declared before the reader, hence constructed first and destroyed last: the reader never
  // outlives the directory it looks at.
  test::TempDir dir;
  PosixDirectoryReader reader;
};

TEST_F(DirectoryReaderTest, ListsDosNamesAttributesAndSizes) {
  const std::vector<DirectoryEntry> entries = found_by(reader, "*.*");
  // Guards the two indexed reads below. The dot entries must come first, in this order, while the
  // rest is looked up by name because its order is not part of this test.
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
  // The attribute is 0x10 for a directory, 0x01 for a read-only entry and 0x11 for both, as with
  // RO_DIR. A directory has size 0 whatever the file system reports, and a file has its byte
  // count: "@ECHO OFF" and its line end make 9 + 2 = 11.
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
  // The fixture makes 15 entries; less .profile and with the two dot entries that gives 16 rows.
  // Two entries sharing an 8.3 name would fall together in the map and fail here too.
  EXPECT_EQ(by_name.size(), std::size(rows)) << "hidden or unexpected entries were listed";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Must stop the test when the name is absent, since operator[] below would insert an empty
    // entry and compare that.
    ASSERT_TRUE(by_name.count(row.name));
    EXPECT_EQ(by_name[row.name].attribute, row.attribute);
    EXPECT_EQ(by_name[row.name].size, row.size);
  }
}

TEST_F(DirectoryReaderTest, MatchesFilespecsAsDosDoes) {
  struct Row {
    std::string file_spec;
    std::vector<std::string> names;
  };
  // "*." asks for names without an extension, dot entries included. "?" stands for one character
  // here, so A?C.* leaves out AC.TXT, and an extension pattern counts to three characters, so
  // *.TXTX finds .TXT files. Directories may be given by 8.3 or POSIX name, with either slash and
  // with a drive. A missing directory, a file used as one and an empty last part give an empty
  // result, not an error.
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
  // A negative value lets mktime work out whether daylight saving applies on that date, so the
  // hour stays 9 in any time zone of the test machine.
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  // The first time is that of the last access, the second that of the last change; the reader is
  // to report the second.
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, "readme.txt", times, 0), 0);

  const std::vector<DirectoryEntry> found = found_by(reader, "README.TXT");
  ASSERT_EQ(found.size(), 1u);
  const DateTime& modified = found[0].modified;
  EXPECT_EQ(modified.year, 1992);
  // std::tm counts months from 0 and years from 1900, while DateTime holds the calendar values, so
  // tm_mon 0 comes back as 1.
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
  // A disk may have no label, so its absence passes. When there is one, twelve characters is the
  // limit: eight, a dot and three.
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
  // Compares the two lists in order, so it also needs the root directory to stay unchanged between
  // the searches.
  EXPECT_EQ(names_of(found_by(reader, "C:\\*.*")), names);
}

// The 8.3 name of each entry of the directory but "." and "..", by its
// POSIX name.
std::map<std::string, std::string> short_names_in(DirectoryReader& reader, const std::string& directory) {
  // Keyed by POSIX name because that is unique in a directory, whereas two kept names such as
  // readme.txt and README.TXT may share one 8.3 name.
  std::map<std::string, std::string> names;
  for (const DirectoryEntry& entry : found_by(reader, directory + "\\*.*")) {
    if (entry.posix_name != "." && entry.posix_name != "..") names[entry.posix_name] = entry.name;
  }
  return names;
}

void make_files(const std::string& directory, const std::vector<std::string>& names) {
  fs::create_directory(directory);
  for (const std::string& name : names) test::write_file(directory + "/" + name, "");
}

TEST(DosNames, GeneratedNamesAreRankedInTheirGroup) {
  test::TempDir dir;
  PosixDirectoryReader reader;
  struct Row {
    const char* what;
    std::map<std::string, std::string> names;  // POSIX name to 8.3 name
  };
  // Ten names share six characters: the tenth is numbered among those that
  // share five, which "veryla" joins and "verylx", after it, does not.
  std::map<std::string, std::string> ten = {{"verylongname-j.txt", "VERYL~10.TXT"}};
  // The letter gives the number: 'c' is 'c' - 'a' + 1 = 3, hence VERYLO~3.TXT. Nine names use up
  // the single digits.
  for (char k = 'a'; k <= 'i'; ++k) {
    ten[std::string("verylongname-") + k + ".txt"] = "VERYLO~" + std::to_string(k - 'a' + 1) + ".TXT";
  }
  // Nine names and "veryla" come before the one ending in j among those starting with VERYL, so it
  // is eleventh: VERYL~11, still eight characters. "veryla" and "verylx" are each alone with their
  // six characters and get ~1.
  std::map<std::string, std::string> wider = ten;
  wider["verylongname-j.txt"] = "VERYL~11.TXT";
  wider["veryla name.txt"] = "VERYLA~1.TXT";
  wider["verylx name.txt"] = "VERYLX~1.TXT";
  // Numbers follow byte order, so "README~1.TXT" precedes "readme file.txt". An unfit character
  // becomes one underscore, be it a two-byte UTF-8 character or a single stray byte; blanks and
  // all dots but the last are dropped. The rows need a file system that tells upper from lower
  // case and takes names that are not UTF-8.
  const Row rows[] = {
      {"kept names",
       {{"readme.txt", "README.TXT"}, {"README.TXT", "README.TXT"}, {"readme file.txt", "README~1.TXT"}}},
      {"shaped like a generated name",
       {{"readme file.txt", "README~2.TXT"},
        {"README~1.TXT", "README~1.TXT"},
        {"FILE~5.TXT", "FILE~5~1.TXT"},
        {"FILE~X.TXT", "FILE~X.TXT"}}},
      {"characters", {{"na\xC3\xAFve.txt", "NA_VE~1.TXT"}, {"notes.", "NOTES~1"}, {"v1.2.3", "V12~1.3"}}},
      {"not UTF-8", {{"\xFF\xFE.txt", "__~1.TXT"}, {"caf\xE9.txt", "CAF_~1.TXT"}, {"caf\xE9", "CAF_~1"}}},
      {"extensions",
       {{"index.html", "INDEX~1.HTM"},
        {"index.htm", "INDEX.HTM"},
        {"index.htmx", "INDEX~2.HTM"},
        {"index page.doc", "INDEXP~1.DOC"}}},
      {"short bases",
       {{"a b.txt", "AB~1.TXT"}, {"a.b.txt", "AB~2.TXT"}, {"ab c.txt", "ABC~1.TXT"}, {" .txt", "~1.TXT"}}},
      {"ten in a group", ten},
      {"ten in a wider group", wider},
  };
  int row_number = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row has a directory of its own, as a name left by another row would shift the numbers.
    const std::string directory = "row" + std::to_string(++row_number);
    std::vector<std::string> files;
    for (const auto& [posix_name, name] : row.names) files.push_back(posix_name);
    make_files(directory, files);
    EXPECT_EQ(short_names_in(reader, directory), row.names);
  }
}

// Generated names as one batch gets them, the directory's names shown in
// the given order.
std::vector<std::optional<std::string>> ranked(const std::vector<std::string>& batch,
                                               const std::vector<std::string>& directory) {
  // The ranks are built on views into the batch, whose strings must therefore outlive them. All
  // directory names have to be counted before the generated names are asked for; these come back
  // in the order of the batch.
  ShortNameRanks ranks(std::vector<std::string_view>(batch.begin(), batch.end()));
  for (const std::string& name : directory) ranks.count(name);
  return ranks.generated_names();
}

TEST(DosNames, GeneratedNamesDependOnTheSetOfNamesOnly) {
  std::vector<std::string> directory;
  // With 150 names a group passes both 9 and 99, so one-, two- and three-digit numbers occur. The
  // third kind, f and seven digits, fits 8.3 as it stands.
  for (int k = 0; k < 150; ++k) {
    directory.push_back(format("IMG_2024%04d_x.jpg", k));
    directory.push_back(format("Report %d.docx", k));
    directory.push_back(format("f%07d.dat", k));
  }
  directory.push_back("README~3.TXT");
  directory.push_back("read me.txt");
  std::vector<std::string> lossy;
  for (const std::string& name : directory) {
    // Names that keep their form need no number, so they stay out of the batch, yet they are still
    // shown to the ranks as part of the directory.
    if (!dos::short_form(name).keeps_form) lossy.push_back(name);
  }
  std::vector<std::string> shuffled = directory;
  // A fixed seed makes a failure repeatable.
  std::mt19937 random(7);
  std::shuffle(shuffled.begin(), shuffled.end(), random);

  const std::vector<std::optional<std::string>> all_at_once = ranked(lossy, directory);
  std::set<std::string> distinct;
  for (const std::optional<std::string>& name : all_at_once) {
    ASSERT_TRUE(name);
    distinct.insert(*name);
  }
  EXPECT_EQ(distinct.size(), lossy.size());
  // A batch of every seventh name, the directory shown in another order.
  std::vector<std::string> batch;
  std::vector<std::optional<std::string>> expected;
  // Picks indices 0, 7, 14 and so on, with the names the full batch got for them. Equal results
  // prove that a number comes from the whole directory and not from the position in the batch.
  for (std::size_t i = 0; i < lossy.size(); i += 7) {
    batch.push_back(lossy[i]);
    expected.push_back(all_at_once[i]);
  }
  EXPECT_EQ(ranked(batch, shuffled), expected);
  // A name the directory no longer shows gets none.
  EXPECT_EQ(ranked({"gone for good.txt"}, shuffled), std::vector<std::optional<std::string>>{std::nullopt});
}

TEST(DosNames, NamesDoNotDependOnTheOrderOfCreation) {
  test::TempDir dir;
  PosixDirectoryReader reader;
  std::vector<std::string> files;
  for (int k = 0; k < 120; ++k) {
    files.push_back(format("IMG_20240101_%06d.jpg", k));
    files.push_back(format("Notes %d.txt", k));
    files.push_back(format("n%07d.txt", k));
  }
  make_files("forward", files);
  // The same names are made again from last to first, so that a file system which lists entries by
  // age would show the two directories in different orders.
  std::reverse(files.begin(), files.end());
  make_files("backward", files);
  EXPECT_EQ(short_names_in(reader, "forward"), short_names_in(reader, "backward"));
}

TEST(DosNames, ALargeDirectoryHasUniqueNamesThatAreFoundAgain) {
  test::TempDir dir;
  PosixDirectoryReader reader;
  std::vector<std::string> files;
  for (int k = 0; k < 1500; ++k) files.push_back(format("IMG_20240101_%06d.jpg", k));
  for (int k = 0; k < 250; ++k) files.push_back(format("f%07d.dat", k));
  for (int k = 0; k < 250; ++k) files.push_back(format("Quarterly report %d.xlsx", k));
  make_files("big", files);
  for (int k = 0; k < 6; ++k) fs::create_directory(format("big/Long directory %d", k));

  const std::map<std::string, std::string> names = short_names_in(reader, "big");
  // There are 1500 + 250 + 250 files and six directories, 2006 names in all. The six are made
  // after the files and are not in the vector.
  ASSERT_EQ(names.size(), files.size() + 6);
  std::set<std::string> distinct;
  for (const auto& [posix_name, name] : names) {
    EXPECT_LE(name.size(), 12u) << name;
    distinct.insert(name);
  }
  EXPECT_EQ(distinct.size(), names.size());

  std::size_t sample = 0;
  for (const auto& [posix_name, name] : names) {
    // The count goes up before the test for "Long", so it runs over all names: about one in 149 is
    // searched for again, and the six directories besides.
    if (++sample % 149 != 0 && !posix_name.starts_with("Long")) continue;
    SCOPED_TRACE(posix_name);
    // The directory is written in upper case here and in lower case below; both must lead to the
    // same place.
    const std::vector<DirectoryEntry> found = found_by(reader, "BIG\\" + name);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].posix_name, posix_name);
    if (posix_name.starts_with("Long")) {
      EXPECT_EQ(names_of(found_by(reader, "big\\" + name + "\\*.*")), (std::vector<std::string>{".", ".."}));
    }
  }
}

TEST(DirectoryReader, BadFilespecsFindNothing) {
  test::TempDir dir;
  PosixDirectoryReader reader;
  fs::create_directory("sub");
  test::write_file("sub/file.txt", "");
  // These fail in different ways: a digit as drive, missing directories, a file in the place of a
  // directory, bytes that are not UTF-8, an empty text and bare backslashes. All must end as an
  // empty search without an exception.
  for (const char* file_spec : {"1:\\*.*", "Z:MISSING\\*.*", "MISSING\\SUB\\*.*", "SUB\\FILE.TXT\\*.*",
                                "sub\\\xFF\xFE\\*.*", "", "\\\\\\"}) {
    SCOPED_TRACE(file_spec);
    EXPECT_EQ(names_of(found_by(reader, file_spec)), std::vector<std::string>{});
  }
}

TEST(DirectoryReader, AFolderThatCannotBeReadFindsNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may read any folder";
  test::TempDir dir;
  PosixDirectoryReader reader;
  // Listing a directory takes the read permission and looking at its entries takes the execute
  // permission, so having just one of them is as useless as having none.
  for (const fs::perms perms : {fs::perms::none, fs::perms::owner_exec, fs::perms::owner_read}) {
    fs::create_directory("closed");
    test::write_file("closed/file.txt", "");
    test::write_file("closed/a long name.txt", "");
    fs::permissions("closed", perms);
    EXPECT_EQ(names_of(found_by(reader, "closed\\*.*")), std::vector<std::string>{});
    // The permissions must come back before remove_all can empty the folder. EXPECT above, unlike
    // ASSERT, lets the test get here after a failure.
    fs::permissions("closed", fs::perms::owner_all);
    fs::remove_all("closed");
  }
}

TEST(DirectoryReader, EntriesRemovedDuringTheSearchAreLeftOut) {
  test::TempDir dir;
  PosixDirectoryReader reader;
  std::vector<std::string> files;
  for (int k = 0; k < 300; ++k) files.push_back(format(k % 2 ? "f%07d.dat" : "long name %d.dat", k));
  make_files("changing", files);

  const std::unique_ptr<DirectorySearch> search = reader.search("CHANGING\\*.*");
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(search->next());
  // Removes 100 of the 300 files, from both the kept and the long names, while the search is under
  // way. Names it may already hold must be checked again before they are given out.
  for (int k = 0; k < 300; k += 3) fs::remove("changing/" + files[static_cast<std::size_t>(k)]);
  std::size_t found = 0;
  while (const std::optional<DirectoryEntry> entry = search->next()) {
    EXPECT_TRUE(fs::exists("changing/" + entry->posix_name)) << entry->posix_name;
    ++found;
  }
  EXPECT_GT(found, 100u);
}

TEST(DirectoryReader, ADirectoryThatVanishesEndsTheSearch) {
  test::TempDir dir;
  PosixDirectoryReader reader;
  std::vector<std::string> files;
  for (int k = 0; k < 300; ++k) files.push_back(format("a long name %d.txt", k));
  make_files("vanishing", files);

  const std::unique_ptr<DirectorySearch> search = reader.search("VANISH~1\\*.*");
  // The first two results are passed over, and the third is required so that the search is known
  // to be running when its directory goes.
  search->next();
  search->next();
  ASSERT_TRUE(search->next());
  fs::remove_all("vanishing");
  EXPECT_FALSE(search->next());
}

TEST(DosNames, VolumeLabelsTakeTheFormOfTheSearch) {
  // The label is put in upper case and cut to eleven characters, with a dot after the eighth if
  // more follow: "backup_2024" splits into BACKUP_2 and 024.
  const std::pair<const char*, const char*> rows[] = {
      {"data", "DATA"}, {"backup_2024", "BACKUP_2.024"}, {"a much longer label", "A MUCH L.ONG"}};
  for (const auto& [label, found] : rows) {
    SCOPED_TRACE(label);
    EXPECT_EQ(dos::label_as_found(label), found);
  }
}

}  // namespace
}  // namespace zk
