// The community hub's file requests, as far as the game logic starts them: a process-wide map in key
// order, each request with a started flag. The store builds the download component behind a start.
#pragma once

#include <map>
#include <string>

struct CommunityFileRequest {
    bool started = false;
};

std::map<std::string, CommunityFileRequest>& GetCommunityFileRequests();
// Starts the request's download.
void StartCommunityFileRequest(CommunityFileRequest& request);
