// The command-line options of the game session: words of the form name=value ("server", "port",
// "protocol" with the value "tcp") and the word "tcplog", read once while the application starts.
#pragma once

#include <string>

class App;

// Reads the application's command-line words into its server override, port override, TCP flag and
// TCP log flag. Other words are ignored; for "server" and "port" the last word wins.
void ParseCommandLine(App& app);

// What is wrong with `word` as one of the session's words, or "" when nothing is: a name the session
// does not read, a server without an address, a port that is not a whole number from 1 to 65535, a
// protocol other than "tcp". The program checks its words with it before the game starts, so that a
// mistyped word stops it instead of being ignored.
std::string CheckCommandLineWord(const std::string& word);
