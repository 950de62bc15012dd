// The record of a job's change against a plain model of what the service may hold: every sequence of up to four
// inputs, then the job's end and a change sent after it, checked for the one thing a host sees, whether its next
// look at what the change touches reaches the service.
#include "corservices/services/ServiceChange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using Input = ServiceChange::Input;

// The service may hold what the cached views do not show from the moment a change goes out until the service
// refuses that change (with nothing else changed before), or the job brings the views in line with an answer.
struct ServiceModel {
    bool mayDiffer = false;
    bool answerDue = false;
    bool changed = false;
    bool ended = false;
    bool dropped = false;

    void take(Input input)
    {
        switch (input) {
        case ServiceChange::Send:
            mayDiffer = true;
            answerDue = true;
            break;
        case ServiceChange::Success:
        case ServiceChange::Unanswered:
            changed = changed || answerDue;
            answerDue = false;
            break;
        case ServiceChange::Refusal:
            if (answerDue)
                mayDiffer = changed;
            answerDue = false;
            break;
        case ServiceChange::Reconcile:
            if (changed && !answerDue) {
                changed = false;
                mayDiffer = false;
            }
            break;
        case ServiceChange::End:
            ended = true;
            break;
        }
        dropped = dropped || (ended && mayDiffer);
    }
};

std::string spell(const std::vector<Input>& inputs)
{
    std::string text;
    for (const Input input : inputs)
        text += std::string(text.empty() ? "" : ", ") + ServiceChange::getInputName(input);
    return text;
}

void addSequences(std::vector<Input>& prefix, std::size_t length, std::vector<std::vector<Input>>& out)
{
    out.push_back(prefix);
    if (length == 0)
        return;
    for (std::int32_t input = 0; input < ServiceChange::kInputCount; ++input) {
        prefix.push_back(static_cast<Input>(input));
        addSequences(prefix, length - 1, out);
        prefix.pop_back();
    }
}

TEST(ServiceChangeTest, TheViewsAreDroppedOnceExactlyWhenTheServiceMayHoldWhatTheyDoNotShow)
{
    std::vector<std::vector<Input>> sequences;
    std::vector<Input> prefix;
    addSequences(prefix, 4, sequences);
    for (std::vector<Input> inputs : sequences) {
        inputs.push_back(ServiceChange::End);
        inputs.push_back(ServiceChange::Send);
        inputs.push_back(ServiceChange::End);
        SCOPED_TRACE(spell(inputs));
        ServiceChange change;
        ServiceModel model;
        int drops = 0;
        for (std::size_t step = 0; step < inputs.size(); ++step) {
            drops += change.move(inputs[step], "ServiceChangeTest") ? 1 : 0;
            model.take(inputs[step]);
            // What the host sees at every point: the views gone once they may be wrong after the end, and never
            // dropped twice.
            ASSERT_EQ(drops, model.dropped ? 1 : 0) << "after input " << step;
        }
        EXPECT_EQ(change.getState(), ServiceChange::ViewsDropped);
    }
}

}  // namespace
}  // namespace corservices
