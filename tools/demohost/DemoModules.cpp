#include "DemoModule.h"

#include "DemoChecks.h"
#include "DemoPositioning.h"
#include "DemoRepositioning.h"

std::vector<std::unique_ptr<DemoModule>> CreateDemoModules(DemoWarehouse &warehouse)
{
    std::vector<std::unique_ptr<DemoModule>> modules;
    modules.push_back(std::make_unique<DemoPositioning>(warehouse));
    modules.push_back(std::make_unique<DemoRepositioning>(warehouse));
    modules.push_back(std::make_unique<DemoChecks>(warehouse));
    return modules;
}
