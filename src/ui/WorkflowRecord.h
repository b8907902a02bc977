#pragma once

#include <memory>

// The current session record of one workflow, reachable from its screen and all its frames.
// Each opening of the workflow's screen starts a new record, releasing the previous one and
// every answer stored in it. User-interface thread only.
template <class Record>
class CurrentWorkflowRecord
{
public:
    static Record &get()
    {
        if (!instance())
            renew();
        return *instance();
    }
    static Record &renew()
    {
        instance() = std::make_unique<Record>();
        return *instance();
    }

private:
    static std::unique_ptr<Record> &instance()
    {
        static std::unique_ptr<Record> record;
        return record;
    }
};
