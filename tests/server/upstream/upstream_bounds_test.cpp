#include "server/upstream/upstream_client.h"
