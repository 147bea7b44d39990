#pragma once
// The accounts of the system as /etc/passwd and /etc/group hold them. The
// files are read directly: in a statically linked program the name
// service's libraries behind getpwuid cannot be loaded safely. Accounts
// known only to a directory service are not found here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zk::os {

// The texts of the two files.
struct AccountTexts {
  std::string passwd;
  std::string group;
};

// The system's own: /etc/passwd and /etc/group (empty when unreadable).
AccountTexts system_account_texts();

// The fields of each line of a text in that format whose field number
// `field` (from 0) is `value`; of the first such line, or empty when none.
std::vector<std::vector<std::string_view>> account_lines(std::string_view text, std::size_t field,
                                                         std::string_view value);
std::vector<std::string_view> account_line(std::string_view text, std::size_t field, std::string_view value);

struct UserAccount {
  std::string name;
  unsigned primary_group = 0;
};
std::optional<UserAccount> user_account(std::string_view passwd_text, unsigned user_id);
// The users whose primary group it is.
std::vector<unsigned> users_of_primary_group(std::string_view passwd_text, unsigned group_id);

struct GroupAccount {
  std::string name;
  unsigned id = 0;
  std::vector<std::string> members;  // those who have it besides as primary group
};
std::optional<GroupAccount> group_by_id(std::string_view group_text, unsigned group_id);

}  // namespace zk::os
