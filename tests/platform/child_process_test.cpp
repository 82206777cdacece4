// The forked copies the tests talk with: a side that ends is heard as the end by the other, so
// that a test fails rather than waits for a child that died.
#include "child_process.h"
#include <fstream>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include "temp_folder.h"

namespace {

void exitAtOnce(ChildProcess&) { _exit(3); }
void dieAtOnce(ChildProcess&) { kill(getpid(), SIGKILL); }

}  // namespace

TEST(ChildProcessTest, AChildThatEndsWithoutAnsweringFailsTheWaitForItsWord) {
    for (auto end : {exitAtOnce, dieAtOnce}) {
        ChildProcess child(end);
        char word = 'x';
        EXPECT_NONFATAL_FAILURE(word = child.next("the child's word"),
                                "the child's word: the child ended without answering");
        EXPECT_EQ(word, 0);
    }
}

TEST(ChildProcessTest, AChildWaitingForTheTestHearsItsEnd) {
    TempFolder folder;
    {
        ChildProcess child([&](ChildProcess& test) {
            if (test.next("the test's word") == 0) std::ofstream(folder.file("heard")) << "the end";
        });
    }
    EXPECT_EQ(folder.read("heard"), "the end");
}
