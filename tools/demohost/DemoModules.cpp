/*
 * Builds every module of the demo host on one shared warehouse and returns them in a vector whose
 * order is the order their schema steps are migrated in.
 */
#include "DemoModule.h"

#include "DemoGoodsOut.h"
#include "DemoGoodsIn.h"
#include "DemoPalletData.h"
#include "DemoPositioning.h"
#include "DemoPrinting.h"
#include "DemoChecks.h"
#include "DemoPacking.h"
#include "DemoRepositioning.h"

std::vector<std::unique_ptr<DemoModule>> CreateDemoModules(DemoWarehouse &warehouse)
{
    std::vector<std::unique_ptr<DemoModule>> modules;
    // Order counts: a module whose migration touches tables it does not create, as
    // DemoPalletData's second step updates liste_uscita, must come after whatever creates them.
    modules.push_back(std::make_unique<DemoPositioning>(warehouse));
    modules.push_back(std::make_unique<DemoPrinting>(warehouse));
    modules.push_back(std::make_unique<DemoGoodsOut>(warehouse));
    modules.push_back(std::make_unique<DemoGoodsIn>(warehouse));
    modules.push_back(std::make_unique<DemoRepositioning>(warehouse));
    modules.push_back(std::make_unique<DemoChecks>(warehouse));
    modules.push_back(std::make_unique<DemoPalletData>(warehouse));
    modules.push_back(std::make_unique<DemoPacking>(warehouse));
    return modules;
}
