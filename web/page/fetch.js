// Fetches files for the page off its thread: the page posts a file's
// address, and gets back { address, bytes } (the bytes handed over, not
// copied) or { address, error }.
'use strict';

self.onmessage = (event) => {
  const address = event.data;
  fetch(address)
    .then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    })
    .then(
      (bytes) => self.postMessage({ address, bytes }, [bytes]),
      (error) => self.postMessage({ address, error: String((error && error.message) || error) }),
    );
};
