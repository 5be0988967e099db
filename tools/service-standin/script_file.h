#pragma once

#include "standin_server.h"

#include <QString>

// Loads a script of replies into the server: {"routes": [{"method": "GET", "target":
// "/next/api/account/policy", "status": 200, "body": {...} or "text", "headers": {"Name": "value"},
// "delay_ms": 0, "delivery": "answer" | "none" | "dropped"}]}. False when the file cannot be read.
bool loadScript(const QString& path, StandinServer& server);
