#pragma once

#include "standin_server.h"

#include <QString>

// Loads a script into the server: replies that override the service's answers,
//   {"routes": [{"method": "GET", "target": "/next/api/account/policy", "status": 200,
//                "body": {...} or "text", "headers": {"Name": "value"}, "delay_ms": 0,
//                "delivery": "answer" | "none" | "dropped" | "endless" | "drip", "drip_ms": 1000}],
// and faults laid on the service's answers of a route,
//   "faults": [{"method": "GET", "path": "/next/api/account/wallet", "kind": "fail" | "delay" | "drop" |
//               "withhold", "status": 401, "code": "SESSION_REPLACED", "delay_ms": 3000, "times": 1,
//               "service_acts": false}]}.
// False when the file cannot be read or a fault's kind is unknown.
bool loadScript(const QString& path, StandinServer& server);
