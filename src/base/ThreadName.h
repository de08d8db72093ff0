#pragma once

// Gives the calling thread an operating-system name, so debuggers, profilers and
// sanitizer reports say which of the client's threads they mean. Linux keeps the first
// 15 bytes. Qt threads are named by their object name instead (QThread::setObjectName
// before start).
void setCurrentThreadName(const char* name);
