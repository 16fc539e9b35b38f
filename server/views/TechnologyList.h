#pragma once

#include "foundation/ids/TechnologyId.h"
#include "server/views/ViewElementNames.h"
#include "server/views/ViewFields.h"

// A nation's technologies in the order given, left out of the document while there is none.
using TechnologyList = ListIfAny<view_names::TECHNOLOGY_LIST, TechnologyId>;
