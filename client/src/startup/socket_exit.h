#pragma once

#include <QString>

namespace startup {

// A process that ends by exit() without leaving main (as Qt's X11 plugin ends the client when its
// display goes away) destroys none of main's objects, so the file of a listening local socket would stay
// in the session folder. A socket named here has its file removed by an exit handler (or before an exit
// cut short ends the process), unless its server is forgotten first (it closed, and removed the file
// itself). `serverName` as QLocalServer takes it.
void removeSocketAtExit(const QString& serverName);
void forgetSocketAtExit(const QString& serverName);

} // namespace startup
