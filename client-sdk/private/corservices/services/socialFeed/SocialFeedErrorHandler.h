// The social feed service's REST error handler: the service's answers of the social feed range (768 on).
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class SocialFeedErrorHandler : public RestErrorHandler {
public:
    static constexpr Errors::ErrorCode kSocialFeedErrorBase = 768;
    static constexpr Errors::ErrorCode kFriendCachingFailed = 769;
    static constexpr Errors::ErrorCode kInvalidRequest = 770;

    SocialFeedErrorHandler();
    SocialFeedErrorHandler(const SocialFeedErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    void handleServerError(RestServerFault& fault) override;
};

}  // namespace corservices
