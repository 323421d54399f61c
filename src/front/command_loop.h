// The command loop: prompts, typed input and the one-key commands. It hands
// the execute keys and CR to the access engine and never returns.
#pragma once

[[noreturn]] void runCommandLoop();
