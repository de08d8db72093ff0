#pragma once

#include <string>
#include <thread>
#include <vector>

namespace NetTest {

// Answers the lookups of chosen names (take them under ".vtrl.test", fresh for every test:
// Qt caches answers) in place of the system's resolver: late, with 127.0.0.1, or with
// "no such name". Every other name goes to the system's resolver unchanged. Works by
// defining getaddrinfo in the test program, which the Qt libraries then call.
class TestResolver
{
public:
    static void answerLate(const std::string& name, int delayMs);
    static void refuse(const std::string& name);
    // The threads the lookups of the name ran on, in order.
    static std::vector<std::thread::id> lookupThreads(const std::string& name);
};

} // namespace NetTest
