#pragma once
// Test hook of the stop signals: a test that raises one clears the flag again, so the tests after it
// are not told to stop.
void ForgetStopRequest();
