#pragma once
// DOS name rules for listing POSIX directories: the 8.3 names that long
// names are given, DOS wildcard matching, and the form in which the
// directory search returns a volume label.
//
// A name is named from its short form: letters upper-cased, blanks and
// every dot but the last dropped, a character that a short name cannot hold
// turned into '_' (a UTF-8 sequence into one '_', and so is each byte that
// is not valid UTF-8), the extension the first three characters after the
// last dot. A name whose short form holds it whole but for its case keeps
// that form, unless the form looks generated (its basis ends in "~" and
// digits). Every other name gets a generated name: a basis prefix, "~", a
// number and the extension. A generated name depends only on the set of
// names in the directory, never on their order, and can be computed with
// one pass over the directory for any number of names at once, so a
// directory is named without being held whole. Two names that differ only
// in case and keep their form have the same 8.3 name (a FAT directory
// cannot hold such a pair).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zk::dos {

// Generated names use basis prefixes of 6 down to 1 characters.
constexpr std::size_t kLongestTailPrefix = 6;

struct ShortForm {
  std::string basis;        // at most 8 characters, the rest cut
  std::string extension;    // at most 3 characters
  bool keeps_form = false;  // then "BASIS.EXT" is the 8.3 name
};

// The short form of a long name that does not begin with a dot.
ShortForm short_form(std::string_view long_name);

// "BASIS.EXT", or "BASIS" without an extension.
std::string kept_name(const ShortForm& form);

// ranks[k - 1] of a name that does not keep its form: how many such names
// of its directory have the same extension and the same first k basis
// characters (the same basis when it is shorter) and are smaller in byte
// order of the long names.
using TailRanks = std::array<std::size_t, kLongestTailPrefix>;

// The generated 8.3 name: the basis prefix of k characters, "~", the rank
// of that group plus 1 and the extension, with the longest k that leaves
// room for the number. None when even in the group of one character
// 999,999 names or more come before this one.
std::optional<std::string> generated_name(const ShortForm& form, const TailRanks& ranks);

// False when the pattern cannot match the generated name of a name of
// this short form, whatever its ranks: its first character and extension
// are known before them.
bool generated_name_may_match(std::string_view pattern, const ShortForm& form);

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
