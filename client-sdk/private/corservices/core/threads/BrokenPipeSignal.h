// Writing to a connection whose peer has gone raises SIGPIPE, whose default action ends the process: the host's.
// Every library thread that writes to sockets through code that cannot ask the system to skip the signal (libcurl
// in some cases, OpenSSL's socket layer) blocks it for itself first, so the write fails instead.
#pragma once

namespace corservices {

// Blocks SIGPIPE for the calling thread.
void blockBrokenPipeSignal();

}  // namespace corservices
