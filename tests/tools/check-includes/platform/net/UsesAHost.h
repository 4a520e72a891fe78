// Broken: the portable core sees a backend only through its interface.
#pragma once

#include "platform/host/native/CurlHttpClient.h"
#include "platform/net/HttpClient.h"
