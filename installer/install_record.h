#pragma once
// The installer's side of the record of installed products: the record opened when copying
// starts, and each file and group noted as the installation puts it in place.

#include <sys/stat.h>

#include <string>

#include "installer/install_state.h"

// Starts (or continues) the record of the product's installation into destDir. A product
// without a name is not recorded.
void OpenInstallRecord(InstallState& state);

// The host file a DOS path names; empty when it names none.
std::string HostFileOf(const std::string& dosPath);

// Notes a file the copy is putting at hostPath, with the size and stamp of its new content;
// created: nothing was there before. Noted for good by FlushInstallRecord.
void RecordInstalledFile(const InstallState& state, const std::string& hostPath, const struct stat& content,
                         bool created);
// Makes the files noted so far durable in the record: done before they are put in place.
void FlushInstallRecord(const InstallState& state);

// Notes a group the installation created, and an item it added to a group.
void RecordCreatedGroup(const InstallState& state, const std::string& title);
void RecordAddedItem(const InstallState& state, const std::string& group, const std::string& name);
