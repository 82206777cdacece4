/*
 * One global callback, run by each passed(); while unset, passed() does nothing.
 */
#include "dbetweenreads.h"

namespace dfc::io {

DBetweenReads::Handler DBetweenReads::handler = nullptr;

void DBetweenReads::setHandler(Handler newHandler) { handler = newHandler; }

void DBetweenReads::passed() {
    if (handler) handler();
}

}  // namespace dfc::io
