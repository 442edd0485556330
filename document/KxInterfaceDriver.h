#pragma once
// A DBMS driver handed to KX as its interface driver, as a reverse run reads
// scripts and maps types through it.

class CDriverSGBD;

// Registers the driver with KX: its ten values and whether its scripts are
// UTF-8, then one type per section of its reverse type list ("<NAME>"
// reaches KX as NAME with flag 1).
void RegisterInterfaceDriver(const CDriverSGBD& driver);
// Withdraws KX's interface driver and its types: nothing of the driver stays
// for the next command.
void WithdrawInterfaceDriver();

// The driver in KX while the object lives, withdrawn when the run returns or throws.
class InterfaceDriverRegistration {
public:
    explicit InterfaceDriverRegistration(const CDriverSGBD& driver) { RegisterInterfaceDriver(driver); }
    ~InterfaceDriverRegistration() { WithdrawInterfaceDriver(); }
    InterfaceDriverRegistration(const InterfaceDriverRegistration&) = delete;
    InterfaceDriverRegistration& operator=(const InterfaceDriverRegistration&) = delete;
};
