// The connect flow, as far as this issue builds it: with a server given on the command line the
// client connects to it at once (the port given there, else the default game port), as the full flow
// does after faking the server-data reply. The server-data request, the connect overlay and the file
// checks come with the logon flow's issue.
#pragma once

// Starts the connection; false when there is nothing to connect to or the connect failed.
bool BeginConnection();
