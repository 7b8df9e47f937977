// The queue of scripted answers.
#include "platform/Responder.h"

#include <deque>

namespace platform {

namespace {
std::deque<Answer>& queue()
{
    static std::deque<Answer> answers;
    return answers;
}
}  // namespace

void Responder::enqueue(Answer answer)
{
    queue().push_back(std::move(answer));
}

std::optional<Answer> Responder::next()
{
    if (queue().empty())
        return std::nullopt;
    // The answer is moved out before pop_front destroys the slot it sat in. Taking it off the
    // queue means that no queued answer is given twice.
    Answer answer = std::move(queue().front());
    queue().pop_front();
    return answer;
}

std::size_t Responder::pending()
{
    return queue().size();
}

void Responder::clear()
{
    queue().clear();
}

}  // namespace platform
