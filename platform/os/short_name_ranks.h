#pragma once
// The ranks that generated 8.3 names are made from (dos::TailRanks), for a
// batch of names at once, counted in one pass over the names of their
// directory in whatever order it gives them. What it holds grows with the
// batch, not with the directory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/os/dos_names.h"

namespace zk {

class ShortNameRanks {
 public:
  // Long names that do not keep their short form; they must outlive the
  // ranks.
  explicit ShortNameRanks(std::vector<std::string_view> batch);

  // One name of the directory; every name is to be shown once, those of
  // the batch included.
  void count(std::string_view long_name);

  // The generated names of the batch, index for index; none for a name the
  // directory did not show (it is gone) or that no number is left for.
  std::vector<std::optional<std::string>> generated_names() const;

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The batch names of one extension whose bases begin with one prefix, a
  // node of a tree whose children add a character. A prefix ending in '\0'
  // holds the names whose basis is the prefix before it. Its members are a
  // slice of member_positions_ and counted_between_.
  struct Group {
    char last_character = '\0';
    std::uint32_t first_child = kNone;
    std::uint32_t next_sibling = kNone;
    std::uint32_t members_begin = 0;
    std::uint32_t members_size = 0;
  };
  std::uint32_t child(std::uint32_t parent, char character) const;
  std::uint32_t add_child(std::uint32_t parent, char character);
  // How many of the group's members have a long-name position before this.
  std::uint32_t members_before(const Group& group, std::uint32_t position) const;

  std::vector<std::string_view> batch_;
  std::vector<std::uint32_t> by_long_name_;  // batch indexes in byte order of the long names
  std::vector<bool> shown_;
  std::vector<Group> groups_;
  std::unordered_map<std::string, std::uint32_t> extension_roots_;
  // Each group's members in turn: their positions in long-name order, in
  // order, and how many names counted so far fall after the member before
  // and before this one.
  std::vector<std::uint32_t> member_positions_;
  std::vector<std::uint32_t> counted_between_;
  // For each long-name position and prefix length 1 to 6, the index of its
  // member entry in the group that ranks it.
  std::vector<std::uint32_t> member_entries_;
};

}  // namespace zk
