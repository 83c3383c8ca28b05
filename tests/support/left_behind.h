// What a window test may leave behind for the tests after it, checked and put right.
#pragma once

namespace zm::test {

// Fails the running test for whatever it left behind (the program ending, Qt refusing event
// loops, its own game time, a mouse button held down), then puts each of them right, so that
// the next test starts clean and only the test at fault fails.
void checkNothingLeftBehind();

}  // namespace zm::test
