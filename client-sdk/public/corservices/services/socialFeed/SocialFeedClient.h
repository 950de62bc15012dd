// The social feed of a facade: the walls of profiles, one profile's wall in all spaces, the player's feed (the
// walls of the player and the player's friends), and posting, commenting, liking and deleting posts. At most 3
// calls process at a time.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/ResultRange.h>
#include <corservices/services/socialFeed/WallPost.h>
#include <corservices/services/socialFeed/WallPostCreation.h>

namespace corservices {

class FacadeInternal;
class JobManager;

class CORSERVICES_API SocialFeedClient : public RootObject {
public:
    struct SearchFilter {
        // Post subtypes to keep; empty: all.
        Vector<String> m_subtypes;
        // Spaces to read; empty: the application's default space.
        Vector<SpaceId> m_spaceIds;
    };

    virtual ~SocialFeedClient();
    SocialFeedClient(const SocialFeedClient&) = delete;
    SocialFeedClient& operator=(const SocialFeedClient&) = delete;

    // Ranges hold 1 to 200 posts.
    AsyncResult<Vector<WallPost>> requestWalls(const SearchFilter& filter, const Vector<ProfileId>& profileIds,
                                               const ResultRange& range);
    AsyncResult<Vector<WallPost>> requestWallForAllSpaces(const Vector<String>& subtypes, const ProfileId& profileId,
                                                          const ResultRange& range);
    AsyncResult<Vector<WallPost>> requestFeed(const SearchFilter& filter, const ResultRange& range);
    // A post, a comment or a like is sent once: failed with Errors::REQUEST_OUTCOME_UNKNOWN, it may have been
    // published; read the wall before sending it again.
    AsyncResult<WallPost> sendPost(const WallPostCreation& post);
    AsyncResult<WallPost> sendPostComment(const String& postId, const String& message);
    AsyncResult<WallPost> sendPostLike(const String& postId);
    AsyncResult<void*> deletePost(const String& postId);

    // The library's own.
    CORSERVICES_INTERNAL explicit SocialFeedClient(FacadeInternal& facade);

private:
    FacadeInternal& m_facade;
    JobManager* m_jobManager;
};

}  // namespace corservices
