#pragma once
// The end of the process. It sits above every other subsystem because it closes each of them.
// Closes the window, then ends the process through the platform with the exit code.
[[noreturn]] void EndProcess(int code = 0);
