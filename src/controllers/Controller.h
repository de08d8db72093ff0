#pragma once

namespace Cloud::Messages {
class Sender;
}

namespace Controllers {

// What the controllers that talk to the service share: the one request sender, which they
// use but do not own.
class Controller
{
public:
    explicit Controller(Cloud::Messages::Sender* sender)
        : _sender(sender)
    {
    }

protected:
    Cloud::Messages::Sender* _sender;
};

} // namespace Controllers
