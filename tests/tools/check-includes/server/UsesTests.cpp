// Broken three times: the server never sees test code, a host backend or SDL.
#include <SDL2/SDL.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/socket.h>

#include "platform/host/native/FileStoreBackend.h"
#include "platform/xml/XmlDocument.h"
#include "server/CommunityServer.h"
#include "tests/support/ServerFault.h"
