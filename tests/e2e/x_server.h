#pragma once
// A private X server (Xvfb) for one test: it picks a free display itself, listens on no TCP
// port, and is stopped when the object goes. Its socket and keyboard map land in the test's own
// folders (private_namespaces.h), so servers of tests side by side may share a display number.
#include <memory>
#include <string>

#include "e2e/child_process.h"

class X_SERVER {
public:
    X_SERVER();  // returns once the server has named its display
    ~X_SERVER();
    X_SERVER(const X_SERVER&) = delete;
    X_SERVER& operator=(const X_SERVER&) = delete;

    const std::string& display() const;  // such as ":3"

private:
    std::unique_ptr<CHILD_PROCESS> server;
    std::string name;
};
