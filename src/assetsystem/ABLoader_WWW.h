#pragma once
// Archive loader of the caching-download kind. This build keeps no download cache, so it fetches
// like the web kind, with the same checks and retries.
#include "assetsystem/ABLoader_Web.h"

class ABLoader_WWW : public ABLoader_Web {};
