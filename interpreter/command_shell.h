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

// How a shell is started so that EXIT, the word the DOS shell tells the
// user to type, ends it as exit does (also Exit): bash reads a startup file
// named by --rcfile instead of ~/.bashrc, the POSIX shells (sh, dash, ksh
// and the like) the one named by ENV; the file reads the user's own, then
// defines the two words. Other shells start as they are.
struct ShellStart {
  std::vector<std::string> arguments;   // after the program's name
  std::optional<std::string> env;       // the value of ENV, when it is set
  std::optional<std::string> commands;  // the startup file's text; none for other shells
};
// startup_path names the file the shell is to read; user_env is the ENV
// of the caller (the POSIX shells' own startup file), or null.
ShellStart shell_start(const std::string& shell, const std::string& startup_path, const char* user_env);

// Starts the shell and waits for it to end; its exit status, or 127 with a
// message when it cannot be started.
int run_shell(const std::string& shell, const Console& console);

}  // namespace zk::batch
