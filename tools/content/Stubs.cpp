/*
 * Empty job-adding functions: each leaves the Jobs it receives unchanged.
 */
#include "Jobs.h"
namespace content {
void addHomeJobs(Jobs&) {}
void addLoadingJobs(Jobs&) {}
void addMeatJobs(Jobs&) {}
void addFryJobs(Jobs&) {}
void addDecorJobs(Jobs&) {}
void addDrinkJobs(Jobs&) {}
void addParticleJobs(Jobs&) {}
}
