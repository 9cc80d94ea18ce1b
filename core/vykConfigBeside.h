#pragma once

// The station's settings file loaded on a thread of its own from the program's first
// steps on. The next OpenAppConfig of the whole file takes that store when the file has
// not changed since; otherwise it loads the file as ever. Call it once, after the
// settings file's place is known (its folders come from the environment).
void BeginAppConfigLoadBeside();
