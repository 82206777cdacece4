// Text properties: "key=value" lines, as "/res", "/keys" and the games' texts are read, then
// every key looked up, and a key code as a number.
// Seeds: res.txt keys.txt
// Max length: 1048576 bytes
// Timeout: 60 s
#include "denumeration.h"
#include "dhashtable.h"
#include "dioexception.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "stringmanager.h"

namespace {

const uint8_t* input;
size_t inputSize;

dfc::io::DInputStreamPtr openInput(const dfc::lang::DStringPtr&) { return fuzz::dataStream(input, inputSize); }

bool readProperties(const uint8_t* data, size_t size) {
    StringManager::openResource = openInput;
    input = data;
    inputSize = size;
    try {
        StringManager::loadProperties(u"/res");
        // A number, with the range of a key code, where the text holds one: a text without it names it.
        if (StringManager::properties->get(dfc::lang::DStringPtr(u"KEY_LEFT_SOFT1")))
            StringManager::getInt(u"KEY_LEFT_SOFT1", 10000, 0, 0xFFFF);
        for (dfc::util::DEnumerationPtr keys = StringManager::properties->keys(); keys->hasMoreElements();)
            StringManager::getProperty(dfc::lang::DStringPtr::from(keys->nextElement()));
        return true;
    } catch (dfc::io::DIOExceptionPtr&) {
        return false;
    }
}

const fuzz::Target target("properties", readProperties);

}  // namespace
