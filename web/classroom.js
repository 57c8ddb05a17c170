// For a class: the state in the page's address (a state link, docs/state-links.md) and
// "Link kopieren", the page embedded in a course page (?embed=1), and the site kept for
// offline use by a service worker with a notice when a new version is deployed. Nothing is
// ever sent anywhere.
'use strict';

const classroom = {
  writeLink: null,
  readLink: null,
  addressTimer: 0,
  embedded: new URLSearchParams(location.search).get('embed') === '1',

  bind(module) {
    this.writeLink = module.cwrap('kalvor_write_link', 'string', []);
    this.readLink = module.cwrap('kalvor_read_link', 'string', ['string']);
  },

  // Applies the address's fragment to the live state, once at start; gives the messages of the
  // pairs it refused (none without a fragment: the page keeps its own start).
  openFromAddress() {
    if (location.hash.length <= 1) return [];
    const messages = this.readLink(location.hash);
    return messages ? [messages.split('\n').map(coreText).join('\n')] : [];
  },

  // The page's address with the live state's fragment.
  address() {
    const fragment = this.writeLink();
    const base = location.href.split('#')[0];
    return fragment ? `${base}#${fragment}` : base;
  },

  // The address follows the state without a history entry per change; a drag writes it once it
  // rests, as browsers refuse very frequent address changes.
  stateChanged() {
    if (!this.writeLink) return;
    clearTimeout(this.addressTimer);
    this.addressTimer = setTimeout(() => {
      const address = this.address();
      if (address !== location.href) history.replaceState(history.state, '', address);
      const full = document.getElementById('full-page');
      if (full) full.href = this.fullPageAddress();
    }, 250);
  },

  async copyLink() {
    const link = this.address();
    let copied = false;
    try {
      await navigator.clipboard.writeText(link);
      copied = true;
    } catch (error) {
      copied = false;
    }
    const field = el('input', { type: 'text', readonly: '', value: link, 'aria-label': tr('linkTitle'), class: 'link-field' });
    const body = el('div', { class: 'link-box' }, el('p', { text: tr(copied ? 'linkCopied' : 'linkShown') }), field);
    const dialog = el('dialog', { id: 'link', 'aria-labelledby': 'link-title' },
      el('h2', { id: 'link-title', text: tr('linkTitle') }), body,
      el('form', { method: 'dialog', class: 'buttons' }, el('button', { value: 'ok', text: tr('ok') })));
    document.body.appendChild(dialog);
    dialog.addEventListener('close', () => dialog.remove());
    dialog.showModal();
    field.focus();
    field.select();
  },

  fullPageAddress() {
    const url = new URL(this.writeLink ? this.address() : location.href);
    url.searchParams.delete('embed');
    return url.href;
  },

  // Embedded: no menu bar, the picture filling the frame, a play/stop button and a link to the
  // full page in a corner.
  setUpEmbedding() {
    if (!this.embedded) return;
    document.documentElement.classList.add('embed');
    document.getElementById('readouts').hidden = true;
    const play = el('button', { type: 'button', id: 'embed-play', 'aria-label': tr('animation'), text: '▶' });
    play.addEventListener('click', () => {
      setAnimation(!page.animating);
      play.textContent = page.animating ? '❚❚' : '▶';
    });
    const full = el('a', { id: 'full-page', href: this.fullPageAddress(), target: '_blank', rel: 'noopener', text: tr('fullPage') });
    document.getElementById('stage').append(play, full);
  },

  // Served over http(s), the site's files are kept for offline use after one visit; when the
  // deployed files change, the new service worker says so once it is installed.
  registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol) || document.getElementById('kalvor-wasm')) return;
    navigator.serviceWorker.register('service_worker.js').then((registration) => {
      const notice = (worker) => {
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) this.showNewVersion();
        });
      };
      if (registration.installing) notice(registration.installing);
      registration.addEventListener('updatefound', () => notice(registration.installing));
      if (registration.waiting && navigator.serviceWorker.controller) this.showNewVersion();
    }).catch(() => {});
  },

  showNewVersion() {
    if (document.getElementById('new-version')) return;
    const reload = el('button', { type: 'button', text: tr('reload') });
    reload.addEventListener('click', () => location.reload());
    document.body.appendChild(el('div', { id: 'new-version', role: 'status' }, el('span', { text: tr('newVersion') }), reload));
  },
};
