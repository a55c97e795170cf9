// Clearing a used block of anonymous pages back to all-zero bytes without touching the pages the
// block never used: the run record is kept for the thread's next run this way, which costs far
// less than mapping fresh zero pages (a page fault for every page the next run touches).
#pragma once

#include <cstddef>

namespace korva {

// The system's page size in bytes.
size_t page_size();

// Makes every byte of the page-aligned anonymous mapping [pages, pages + size) zero: pages in
// memory that hold data are zeroed, pages the system swapped out are handed back (they read as
// zero pages when touched again), untouched pages are left alone. Returns false when it could not
// be sure of every page; the caller then unmaps the block.
bool clear_pages(unsigned char* pages, size_t size);

// The two ways of finding the pages to clear, for tests. The page-table scan of the process's
// page map (Linux 6.7 and later) gives the pages in memory and in swap as ranges in one call; it
// returns false where the system lacks it. Residency (`mincore`) gives one flag per page and
// cannot tell a swapped page from an untouched one, so where swap is configured every page not
// in memory is handed back.
bool clear_pages_by_page_table_scan(unsigned char* pages, size_t size);
bool clear_pages_by_residency(unsigned char* pages, size_t size);

}  // namespace korva
