#pragma once

namespace Platform {
class IPlatform;
}

namespace Global {

class VtrlAppPrivate;

// The client from its names to its shut-down. The object tree below it lives and dies
// with the application object, so the destructor has nothing left to free.
class VtrlApp
{
public:
    VtrlApp(int& argc, char** argv, Platform::IPlatform* platform);
    VtrlApp(const VtrlApp&) = delete;
    VtrlApp& operator=(const VtrlApp&) = delete;

    void init();
    int run();
    void deinit();

private:
    VtrlAppPrivate* d;
};

} // namespace Global
