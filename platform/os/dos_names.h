#pragma once
// DOS name rules for listing POSIX directories: the 8.3 names that a FAT
// file system gives to long names, DOS wildcard matching, and the form in
// which the directory search returns a volume label.

#include <string>
#include <string_view>
#include <vector>

namespace zk::dos {

// The 8.3 names of the entries of one directory, index for index, as a FAT
// file system makes them. Letters are upper-cased; blanks and every dot but
// the last are dropped; a character that a short name cannot hold becomes
// '_' (a UTF-8 sequence becomes one '_'); the extension is the first three
// characters after the last dot. A name that fits 8.3 unchanged but for its
// case keeps that form. Every other name, and one whose form is taken
// already, gets a basis cut to leave room for the first free tail "~1",
// "~2", ... (six characters with "~1"). Names that fit are served first,
// the rest in the byte order of their long names, so the result does not
// depend on the order in which the directory gives them. The names must
// not begin with a dot.
std::vector<std::string> short_names(const std::vector<std::string>& long_names);

// True when the 8.3 name ("NAME.EXT", "NAME", "." or "..") matches the DOS
// file pattern. As in a DOS directory entry, each side is a name field of 8
// and an extension field of 3 characters, blank-padded: characters beyond
// a field are ignored, '*' turns the rest of its field into '?', and '?'
// matches any character there, the padding blank included. So "*.*"
// matches every name, "*." only names without an extension, and "A?" both
// "A" and "AB". Letters match without regard to case.
bool matches_pattern(std::string_view pattern, std::string_view name);

// A volume label as the directory search returns it: upper case, at most
// 11 characters, with a dot after the eighth when it is longer than eight
// ("BACKUP_2024" is returned as "BACKUP_2.024").
std::string label_as_found(std::string_view label);

}  // namespace zk::dos
