// The community file requests.
#include "source/store/CommunityDownloads.h"

// Created on first use and kept until exit; inserting requests leaves references to existing ones
// valid.
std::map<std::string, CommunityFileRequest>& GetCommunityFileRequests()
{
    static std::map<std::string, CommunityFileRequest> requests;
    return requests;
}

void StartCommunityFileRequest(CommunityFileRequest& request) { request.started = true; }
