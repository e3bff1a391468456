// Channel memory map: bit operations and CellAddress.
