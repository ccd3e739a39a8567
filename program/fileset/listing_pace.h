// What a long listing of a folder calls between its entries, so that the one
// who started it can let the windows paint and answer meanwhile.
#pragma once

namespace norvalex {

class ListingPace {
public:
    // After each entry listed: cheap when there is nothing to do.
    virtual void Between() = 0;

protected:
    ~ListingPace() = default;
};

}  // namespace norvalex
