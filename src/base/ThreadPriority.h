#pragma once

#include <thread>

// Real-time round-robin at priority 70 for the media receive and decode threads.
// Failure (no privilege) is only logged; the thread keeps its priority.
void setHighPriority(std::thread* thread);
