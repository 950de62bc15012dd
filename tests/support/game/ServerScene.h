// A scripted scene for the loopback game server: a text of one step per line, played from the top
// for each client that connects. Tests and the server program share it; later issues add steps for
// worlds, items and avatars. Steps ("#" starts a comment; "\n" in a text is a line feed):
//
//   hello                          send the hello (the server sends one on connect unless told not to)
//   wait login                     wait for the client's login text
//   wait text <prefix>             wait for a client text that starts with <prefix>
//   wait packet <type>             wait for a zezu record of that type from the client
//   accept [server variables]      the logon accept ("proto=150|clash_active=1")
//   call <name> [arguments]        a function call; arguments s:text u:12 i:-3 f:1.5 v:1,2
//   avatarcall <net id> <name> ... the same for one avatar
//   console <text>                 the call "OnConsoleMessage" with the text
//   text <type> <text>             a text message of that type (3 is an action text)
//   packet <type> [field=value]    a zezu record; fields net, target, value, x, y, tilex, tiley, b1-b3
//   items <count>                  an item database of ids 0 to <count> - 1, zlib-packed
//   ping <challenge>               a ping
//   flood <count> <text>           <count> messages, each exactly the bytes of <text> (no type word)
//   sleep <ms>                     wait that long
//   drop                           disconnect the client
#pragma once

#include "tests/support/game/LoopbackGameServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class ServerScene {
public:
    struct Step {
        std::string command;
        std::vector<std::string> words;
        // The rest of the line after the command, for texts.
        std::string rest;
        int lineNumber = 0;
    };

    // False, with `error` naming the line, when a line is not a step.
    bool Parse(const std::string& text, std::string* error);
    bool LoadFile(const std::string& path, std::string* error);

    // Starts again from the first step (a new client); waits look at the server's received messages
    // from index `firstMessage` on.
    void Restart(size_t firstMessage = 0);
    // Plays the steps that can run now; `nowMs` is any steadily rising millisecond count. True
    // once every step has run.
    bool Run(LoopbackGameServer& server, uint64_t nowMs);
    // The step waited on, for messages; empty when none.
    std::string Waiting() const;

    const std::vector<Step>& GetSteps() const { return m_steps; }

private:
    // True when the step has run (or its wait is over).
    bool RunStep(const Step& step, LoopbackGameServer& server, uint64_t nowMs);

    std::vector<Step> m_steps;
    size_t m_next = 0;
    // Received messages already looked at by waits.
    size_t m_seen = 0;
    uint64_t m_sleepUntil = 0;
    bool m_sleeping = false;
};

// "a\nb" in a scene text is a line feed.
std::string UnescapeSceneText(const std::string& text);

}  // namespace testsupport
