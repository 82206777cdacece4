// A test's body handed to the program and run inside it once its start-up is through. A start
// that fails runs no body, and a test none of whose checks ran would pass: expectRan fails it
// instead, quoting what the program said while it started.
#pragma once
#include <functional>

class ProgramBody {
public:
    // Handed over until this ends; one at a time.
    explicit ProgramBody(const std::function<void()>& body);
    ~ProgramBody();
    ProgramBody(const ProgramBody&) = delete;
    ProgramBody& operator=(const ProgramBody&) = delete;

    // In the application's startApp, before its start-up: what the program prints from here on
    // is kept as well as printed.
    static void startingUp();
    // In startApp, once the start-up is through: the body, an exception out of it a failure.
    static void run();

    // After the program's run, given its exit status.
    void expectRan(int status) const;

private:
    std::function<void()> body;
    bool bodyRan = false;
};
