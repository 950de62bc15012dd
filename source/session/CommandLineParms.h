// The command-line options of the game session: words of the form name=value ("server", "port",
// "protocol" with the value "tcp") and the word "tcplog", read once while the application starts.
#pragma once

class App;

// Reads the application's command-line words into its server override, port override, TCP flag and
// TCP log flag. Other words are ignored; for "server" and "port" the last word wins.
void ParseCommandLine(App& app);
