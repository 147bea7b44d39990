#pragma once
// COMMAND: a second, interactive command interpreter, which the user leaves
// with EXIT. On POSIX it is the user's own shell.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/console.h"

namespace zk::batch {

// The shell field of the user's line in a password file's text (the
// format of /etc/passwd); none when the user has no line or no shell.
std::optional<std::string> shell_in_password_file(std::string_view passwd_text, unsigned user_id);

// The first of the candidates that is an executable file given by its full
// path; "/bin/sh" when none is.
std::string first_usable_shell(const std::vector<std::string>& candidates);

// The user's login shell from the password database, else $SHELL, else
// /bin/sh.
std::string login_shell();

// Starts the shell and waits for it to end; its exit status, or 127 with a
// message when it cannot be started.
int run_shell(const std::string& shell, const Console& console);

}  // namespace zk::batch
