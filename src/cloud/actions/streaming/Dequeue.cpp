/*
 * Binds the queue-leaving request to its path, naming no session.
 */
#include "cloud/actions/streaming/Dequeue.h"

namespace Cloud::Actions::Streaming {

Dequeue::Dequeue()
    : Action("/streaming/session/dequeue")
{
}

} // namespace Cloud::Actions::Streaming
