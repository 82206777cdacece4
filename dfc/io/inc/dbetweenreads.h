#pragma once

namespace dfc::io {

// What runs after each read from a file. The application frame looks at its window there, so
// that a long load from a slow folder still shows its picture and hears a close.
class DBetweenReads {
public:
    using Handler = void (*)();

    // Null: nothing runs.
    static void setHandler(Handler handler);
    // The file readers call it after each read; the handler may throw to abandon the load.
    static void passed();

private:
    static Handler handler;
};

}  // namespace dfc::io
